/// A threaded recording whose process is killed again and again, at any moment.

#include "tests/KrData/RecorderTest.h"
#include "tests/Support/Pdf.h"

#include <csignal>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace kora::Test {
namespace {

using namespace testing;
using Clock = std::chrono::steady_clock;

/// The cells of a row vouch for each other.
struct Sample {
    std::int32_t serial;
    char text[24];
    std::int32_t negated;
};

std::string textOf(int serial)
{
    return "row" + std::to_string(serial) + "and" + std::to_string(serial) + "again";
}

/// Records a row in each cycle, from `serial` on, and raises that when the cycle has ended. After `rows` of
/// them it stops and saves. Its clock gains a second in each cycle, so that it is nearly always saving.
void runMachine(std::filesystem::path const& directory, KrDataFileTypeEnum type, std::atomic<int>& serial,
                int rows)
{
    Sample sample{};
    KrDataRecorderInstance recorder{};
    KrDataRegParInstance registration{};

    Host::Plc plc(directory);
    // A restart finds its files by their dates, so the date must go on from one run to the next.
    plc.clock().setDate(plc.clock().date() + serial.load() * 1h);
    plc.load("KrData");
    plc.device("Records", directory / "records");
    auto config = plc.config("Oven", "DataRecorder");
    config.set("FileNamePattern", "data.csv").set("TimeStampPattern", "T").set("SaveInterval", 2000);
    config.set("Format/FileType", type)
        .set("MaxFileSize", 2)
        .set("MaxNumberOfFiles", 10000)
        .set("BufferSize", 1000);
    plc.variable(
        "g", sample,
        Host::structure<Sample>({{"a", &Sample::serial}, {"b", &Sample::text}, {"c", &Sample::negated}}));
    recorder.KrLink = registration.KrLink = plc.link("Oven");
    recorder.DeviceName = "Records";
    recorder.SamplingTime = 1000;
    registration.PVName = "g";
    recorder.Enable = registration.Enable = true;

    plc.task(1ms).add([&, milliseconds = 0U]() mutable {
        plc.clock().setMilliseconds(milliseconds += 1000);
        sample = {serial, "", -serial};
        textOf(serial).copy(sample.text, sizeof sample.text - 1);
        KrDataRegPar(&registration);
        recorder.Record = recorder.Info.RegisteredPVCount == 3 && rows > 0;
        std::uint32_t const before = recorder.Info.TotalSamples;
        KrDataRecorder(&recorder);
        if (recorder.Recording && recorder.Info.TotalSamples == before + 1) {
            ++serial;
            --rows;
        }
        if (recorder.Error || (rows == 0 && !recorder.Recording))
            _exit(recorder.Error);
    });
    plc.start();
    std::this_thread::sleep_for(2min);
    _exit(EXIT_FAILURE);
}

class Kills : public TestWithParam<KrDataFileTypeEnum> {
protected:
    ~Kills() override { munmap(&serial, sizeof serial); }

    pid_t startMachine(int rows)
    {
        pid_t const child = fork();
        if (child == 0)
            runMachine(directory.path(), GetParam(), serial, rows);
        return child;
    }

    /// The serial of each row in the files, in their order. Checks their heads, and that no row is torn.
    std::vector<int> recordedSerials() const
    {
        bool const isPdf = GetParam() == krDATA_FILE_TYPE_PDF;
        std::filesystem::path const records = directory.path() / "records";
        std::map<int, std::string> bySuffix;
        for (std::string const& file : fileNames(records)) {
            EXPECT_THAT(file, MatchesRegex(isPdf ? "data(_[0-9]+)?\\.pdf" : "data(_[0-9]+)?\\.csv"));
            bySuffix[std::atoi(file.c_str() + std::strlen("data_"))] = file;
        }

        std::vector<int> serials;
        auto const take = [&](std::string const& row, char gap, char const* end) {
            int const number = serials.emplace_back(std::atoi(row.c_str() + 2));
            EXPECT_EQ(row, 'T' + (gap + std::to_string(number)) + gap + textOf(number) + gap +
                               std::to_string(-number) + end);
        };
        for (auto const& [suffix, file] : bySuffix) {
            if (isPdf) {
                for (Lines const& page : pdfPages(records / file))
                    for (std::string const& line : page)
                        if (line.starts_with("T "))
                            take(line, ' ', "");
                continue;
            }
            std::string const content = readFile(records / file);
            EXPECT_THAT(content, StartsWith("sep=;\r\n\r\n\r\n\r\nTimestamp;g.a;g.b;g.c;\r\n"));
            for (std::string const& row : rowsOf(content))
                take(row, ';', ";");
        }
        return serials;
    }

    Host::TemporaryDirectory const directory;
    std::atomic<int>& serial =
        *new (mmap(nullptr, sizeof serial, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0))
            std::atomic<int>(1);
};

TEST_P(Kills, CostNoFinishedRowAndTearNone)
{
    constexpr int KILLS = 300;
    std::mt19937 random(std::random_device{}());
    std::set<int> interrupted; // Rows whose cycle may not have ended.

    for (auto const deadline = Clock::now() + 15s; interrupted.size() < KILLS && Clock::now() < deadline;) {
        // Without rows to wait for, the kill falls into the start.
        int const awaited = serial + static_cast<int>(random() % 6);
        pid_t const child = startMachine(INT_MAX);
        ASSERT_GT(child, 0);
        int status = 0;
        while (serial < awaited) {
            ASSERT_EQ(waitpid(child, &status, WNOHANG), 0) << "The machine ended by itself, with " << status;
            std::this_thread::sleep_for(100us);
        }
        // Mostly soon, but at times late enough for a report to be finished.
        unsigned const span = 500U << random() % 8;
        std::this_thread::sleep_for(random() % span * 1us);
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        interrupted.insert(serial++);
    }
    int status = -1;
    waitpid(startMachine(3), &status, 0);
    ASSERT_EQ(status, 0);

    // A step back is a batch that was written, but still in the buffer: at most one for each kill.
    int previous = 0;
    std::size_t stepsBack = 0;
    for (int const number : recordedSerials()) {
        stepsBack += number <= previous;
        for (int skipped = previous + 1; skipped < number; ++skipped)
            ASSERT_TRUE(interrupted.contains(skipped)) << "Row " << skipped << " is missing";
        previous = number;
    }
    EXPECT_EQ(previous, serial - 1);
    EXPECT_LE(stepsBack, interrupted.size());
    std::cout << interrupted.size() << " kills, " << previous << " rows, " << stepsBack
              << " repeated batches\n";
}

INSTANTIATE_TEST_SUITE_P(, Kills, Values(krDATA_FILE_TYPE_CSV, krDATA_FILE_TYPE_PDF),
                         [](auto const& type) { return type.param == krDATA_FILE_TYPE_PDF ? "Pdf" : "Csv"; });

} // namespace
} // namespace kora::Test
