/// A threaded recording whose process is killed again and again, at any moment.

#include "tests/KrData/RecorderTest.h"
#include "tests/Support/Pdf.h"

#include <csignal>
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

    /// The serial of each row in the files. Checks their heads, and that no row is torn. Their order is open:
    /// a restart orders its files by date, and this machine writes many within one real second.
    std::multiset<int> recordedSerials() const
    {
        bool const isPdf = GetParam() == krDATA_FILE_TYPE_PDF;
        std::filesystem::path const records = directory.path() / "records";
        std::multiset<int> serials;
        auto const take = [&](std::string const& row, char gap, char const* end) {
            int const number = *serials.insert(std::atoi(row.c_str() + 2));
            EXPECT_EQ(row, 'T' + (gap + std::to_string(number)) + gap + textOf(number) + gap +
                               std::to_string(-number) + end);
        };
        for (std::string const& file : fileNames(records)) {
            EXPECT_THAT(file, MatchesRegex(isPdf ? "data(_[0-9]+)?\\.pdf" : "data(_[0-9]+)?\\.csv"));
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

    // Only a kill between a batch's write and its removal from the buffer may repeat rows.
    std::multiset<int> const recorded = recordedSerials();
    int repeated = 0;
    for (int number = 1; number < serial; ++number) {
        std::size_t const copies = recorded.count(number);
        ASSERT_TRUE(copies > 0 || interrupted.contains(number)) << "Row " << number << " is missing";
        ASSERT_TRUE(copies == 1 || number <= *interrupted.rbegin()) << "Row " << number << " repeats";
        repeated += copies > 1;
    }
    std::cout << interrupted.size() << " kills, " << serial - 1 << " rows, " << repeated << " repeated, "
              << fileNames(directory.path() / "records").size() << " files\n";
}

INSTANTIATE_TEST_SUITE_P(, Kills, Values(krDATA_FILE_TYPE_CSV, krDATA_FILE_TYPE_PDF),
                         [](auto const& type) { return type.param == krDATA_FILE_TYPE_PDF ? "Pdf" : "Csv"; });

} // namespace
} // namespace kora::Test
