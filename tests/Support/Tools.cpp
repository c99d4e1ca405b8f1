/*
 * Runs a program with its standard streams tied to files in a temporary directory, waits for it
 * and reads the results back. toolOutput builds on runTool and turns every exit code but zero into
 * an exception.
 */
#include "tests/Support/Tools.h"

#include "Host/Files/TemporaryDirectory.h"
#include "tests/Support/Files.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace kora::Test {

ToolResult runTool(std::vector<std::string> command, std::string_view input)
{
    // Lives until the return value has been built, so both result files are read before it goes.
    Host::TemporaryDirectory const directory;
    // Files, unlike pipes, cannot fill up and block a tool that writes much before reading its
    // input.
    auto const inputFile = directory.path() / "input";
    auto const outputFile = directory.path() / "output";
    auto const errorFile = directory.path() / "errors";
    writeFile(inputFile, input);

    std::vector<char*> arguments;
    arguments.reserve(command.size() + 1);
    // By reference, since the pointers must lead into `command` itself, which outlives the spawn.
    for (std::string& argument : command)
        arguments.push_back(argument.data());
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, inputFile.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT, 0600);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT, 0600);
    pid_t process = 0;
    int const error = posix_spawnp(&process, arguments.front(), &files, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&files);

    int end = 0;
    // The order matters: after a failed spawn `process` may still be 0, and waitpid would then
    // wait for any child in the process group.
    if (error != 0 || waitpid(process, &end, 0) != process)
        throw std::runtime_error("Cannot run " + command.front());
    // WEXITSTATUS has meaning only after a normal exit, so a killed tool yields -1, which
    // toolOutput also rejects.
    return {WIFEXITED(end) ? WEXITSTATUS(end) : -1, readFile(outputFile), readFile(errorFile)};
}

std::string toolOutput(std::vector<std::string> const& command, std::string_view input)
{
    ToolResult const result = runTool(command, input);
    if (result.exitCode != 0)
        throw std::runtime_error(command.front() + " ended with " + std::to_string(result.exitCode) + ": " +
                                 result.errors);
    return result.output;
}

} // namespace kora::Test
