/// Saves of a recipe whose process is killed again and again, at any moment.

#include "tests/KrRecipe/RecipeTest.h"

#include <csignal>
#include <random>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace kora::Test {
namespace {

using namespace testing;
using Clock = std::chrono::steady_clock;

/// Values that no save writes, so that a load that changes none is seen.
constexpr int UNTOUCHED = 32000;

/// Between the machine and the test, across the kills.
struct Shared {
    std::atomic<int> saved{0};    ///< The number of the last save that ended, 0 before the first.
    std::atomic<int> begun{0};    ///< The number of the save under way, or of the last one.
    std::atomic<int> restarts{0}; ///< Raised when the load at a start has ended.
    std::atomic<std::int32_t> loadStatus{0};
    std::atomic<int> loaded{0}; ///< What the load left in the values: their number, or -1 if not of one.
    std::atomic<bool> stopAfterLoad{false};
};

struct Variant {
    char const* name;
    bool xml;
    bool sealed; ///< Signed and encrypted.

    friend void PrintTo(Variant const& variant, std::ostream* out) { *out << variant.name; }
};

/// At its start, loads the recipe and tells what it found; then saves new values again and again.
template <class Instance>
[[noreturn]] void runMachine(std::filesystem::path const& directory, void (*entry)(Instance*),
                             Variant const& variant, Shared& shared)
{
    Dough dough = doughOf(UNTOUCHED);
    Instance recipe{};
    KrRecipeRegParInstance registration{};

    Host::Plc plc(directory);
    plc.load("KrRecipe");
    plc.device("Recipes", directory / "recipes");
    auto config = plc.config("Oven", variant.xml ? "kora.Recipe.Xml" : "kora.Recipe.Csv");
    if (variant.sealed) {
        config.set("Encryption", true).set("PassPhrase", "open sesame");
        config.set("Signature/Type", 1).set("Signature/PassPhrase", "poppy seed");
    }
    plc.variable("gDough", dough, doughType());
    recipe.KrLink = registration.KrLink = plc.link("Oven");
    recipe.DeviceName = "Recipes";
    recipe.FileName = "bread";
    registration.PVName = "gDough";
    recipe.Enable = registration.Enable = true;

    enum class Phase {
        Loading,
        Releasing,
        Saving
    } phase = Phase::Loading;
    plc.task(1ms).add([&] {
        KrRecipeRegPar(&registration);
        bool const done = recipe.CommandDone || recipe.Error;
        switch (phase) {
        case Phase::Loading:
            recipe.Load = recipe.Active && registration.Active;
            if (!done)
                break;
            shared.loadStatus = recipe.StatusID;
            shared.loaded = numberOf(dough).value_or(-1);
            ++shared.restarts;
            if (shared.stopAfterLoad)
                _exit(EXIT_SUCCESS);
            recipe.Load = false;
            recipe.ErrorReset = true;
            phase = Phase::Releasing;
            break;
        case Phase::Releasing:
            recipe.ErrorReset = false;
            if (done)
                break;
            dough = doughOf(shared.begun = shared.saved + 1);
            recipe.Save = true;
            phase = Phase::Saving;
            break;
        case Phase::Saving:
            if (recipe.Error)
                _exit(EXIT_FAILURE);
            if (!done)
                break;
            shared.saved = shared.begun.load();
            recipe.Save = false;
            recipe.ErrorReset = true;
            phase = Phase::Releasing;
            break;
        }
        entry(&recipe);
    });
    plc.start();
    std::this_thread::sleep_for(2min);
    _exit(EXIT_FAILURE);
}

class Kills : public TestWithParam<Variant> {
protected:
    ~Kills() override { munmap(&shared, sizeof shared); }

    pid_t startMachine()
    {
        pid_t const child = fork();
        if (child == 0) {
            if (GetParam().xml)
                runMachine(directory.path(), KrRecipeXml, GetParam(), shared);
            runMachine(directory.path(), KrRecipeCsv, GetParam(), shared);
        }
        return child;
    }

    /// Starts the machine, waits until it has loaded, and checks what the load found.
    pid_t restartAndCheck()
    {
        // The machine goes on to change them once it has loaded.
        int const saved = shared.saved;
        int const begun = shared.begun;
        int const restarts = shared.restarts;
        pid_t const child = startMachine();
        EXPECT_GT(child, 0);
        int status = 0;
        while (shared.restarts == restarts) {
            if (waitpid(child, &status, WNOHANG) != 0) {
                ADD_FAILURE() << "The machine ended by itself, with " << status;
                return child;
            }
            std::this_thread::sleep_for(100us);
        }
        Status const outcome{shared.loadStatus.load()};
        if (saved == 0 && outcome == krRECIPE_ERR_LOAD_DATA)
            return child; // No save has ended, and none may have taken the name.
        if (GetParam().sealed && outcome == krRECIPE_ERR_LOAD_DATA) {
            ++refusals; // A new signature beside the old recipe.
            EXPECT_EQ(shared.loaded, UNTOUCHED);
            return child;
        }
        EXPECT_EQ(outcome, Status{});
        EXPECT_THAT(shared.loaded.load(), AnyOf(saved, begun));
        return child;
    }

    Host::TemporaryDirectory const directory;
    Shared& shared = *new (
        mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0)) Shared;
    int refusals = 0;
};

TEST_P(Kills, LeaveTheLastSavedOrTheInterruptedRecipeWhole)
{
    constexpr int KILLS = 100;
    std::mt19937 random(std::random_device{}());
    int kills = 0;
    for (auto const deadline = Clock::now() + 10s; kills < KILLS && Clock::now() < deadline; ++kills) {
        pid_t const child = restartAndCheck();
        if (HasFailure())
            kill(child, SIGKILL);
        ASSERT_FALSE(HasFailure());

        int const awaited = shared.saved + static_cast<int>(random() % 4);
        int status = 0;
        while (shared.saved < awaited) {
            ASSERT_EQ(waitpid(child, &status, WNOHANG), 0) << "The machine ended by itself, with " << status;
            std::this_thread::sleep_for(100us);
        }
        // Often inside a save, which takes some milliseconds.
        std::this_thread::sleep_for(random() % 4000 * 1us);
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    }
    shared.stopAfterLoad = true;
    int status = -1;
    waitpid(restartAndCheck(), &status, 0);
    EXPECT_EQ(status, 0);
    EXPECT_GT(shared.saved, 0);
    std::cout << kills << " kills, " << shared.saved << " saves, " << refusals << " refused pairs\n";
}

INSTANTIATE_TEST_SUITE_P(, Kills,
                         Values(Variant{"Csv", false, false}, Variant{"Xml", true, false},
                                Variant{"SealedCsv", false, true}),
                         [](auto const& variant) { return variant.param.name; });

} // namespace
} // namespace kora::Test
