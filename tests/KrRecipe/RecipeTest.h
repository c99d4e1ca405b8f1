#pragma once

#include "KrRecipe/KrRecipe.h"
#include "tests/Support/PlcTest.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace kora::Test {

/// A program with the recipe module, the device "Recipes" and the link "Oven".
class RecipeTest : public PlcTest {
protected:
    /// An enabled block for the file "bread". It reads autosave and auditing in the next cycle.
    template <class Instance>
    Instance& fileBlock(void (*entry)(Instance*), std::string const& link = "Oven",
                        Host::Task* inTask = nullptr)
    {
        Instance& instance = block(entry, inTask);
        instance.KrLink = plc.link(link);
        instance.DeviceName = text("Recipes");
        instance.FileName = text("bread");
        instance.Enable = true;
        return instance;
    }

    /// An enabled block that registers the PV.
    template <class Instance = KrRecipeRegParInstance>
    Instance& parameter(std::string_view pvName, char const* category = nullptr,
                        std::string const& link = "Oven", Host::Task* inTask = nullptr)
    {
        Instance* instance = nullptr;
        if constexpr (std::is_same_v<Instance, KrRecipeRegParInstance>)
            instance = &block(KrRecipeRegPar, inTask);
        else
            instance = &block(KrRecipeRegParSync, inTask);
        instance->KrLink = plc.link(link);
        instance->PVName = text(pvName);
        instance->Category = category ? text(category) : nullptr;
        instance->Enable = true;
        return *instance;
    }

    /// Makes a link that shares its parameters with all others made this way. Answers its name.
    std::string inBakery(std::string const& link)
    {
        plc.link(link, "Bakery");
        return link;
    }

    /// Runs the cycles that it takes for enabled blocks to become active, and for disabled ones to go.
    void settle() { plc.runFor(50ms); }

    /// Runs until the block's command has ended, and answers its `StatusID`. Releases the command's
    /// input and acknowledges the outcome.
    template <class Instance>
    Status finish(Instance& recipe)
    {
        plc.runUntil([&] { return recipe.CommandDone || recipe.Error; });
        Status const outcome = recipe.StatusID;
        recipe.Save = recipe.Load = recipe.UpdateNotification = false;
        recipe.ErrorReset = true;
        plc.cycle();
        recipe.ErrorReset = false;
        plc.cycle();
        return outcome;
    }

    template <class Instance>
    Status save(Instance& recipe)
    {
        settle();
        recipe.Save = true;
        return finish(recipe);
    }

    template <class Instance>
    Status load(Instance& recipe)
    {
        settle();
        recipe.Load = true;
        return finish(recipe);
    }

    std::filesystem::path file(std::string const& name) const { return device.directory() / name; }

    /// How often the module's library service is held, by work under way among others.
    std::int32_t libraryReferences()
    {
        auto const library = plc.com().getService("KrRecipe", SERVICE_VERSION);
        std::int32_t const count = library->acquire();
        library->release();
        return count;
    }

    Host::Module& module = plc.load("KrRecipe");
    Host::Device& device = plc.device("Recipes");
};

/// Names that a runtime could take to lie beyond the device: one of each form.
inline constexpr char const* NAMES_OFF_THE_DEVICE[] = {"../x", "a/../../x", "..\\x",   "/x",
                                                       "\\x",  "C:x",       "USB1:\\x"};

/// Every file below `directory`, by its path from there, sorted.
inline std::vector<std::string> filesBelow(std::filesystem::path const& directory)
{
    std::vector<std::string> paths;
    for (auto const& entry : std::filesystem::recursive_directory_iterator(directory))
        if (!entry.is_directory())
            paths.push_back(std::filesystem::relative(entry.path(), directory));
    std::sort(paths.begin(), paths.end());
    return paths;
}

/// Matches a log entry by its status word and its texts.
inline auto Reported(std::uint32_t status, std::vector<std::string> const& texts, std::uint32_t cause = 0)
{
    return Logged(Status{status}, texts, Status{cause});
}

struct Dough {
    std::int16_t a;
    float b[2];
    char c[9];
};

inline Host::TypeRef doughType()
{
    return Host::structure<Dough>({{"a", &Dough::a}, {"b", &Dough::b}, {"c", &Dough::c}});
}

/// Values that vouch for each other: all of them come from one number.
inline Dough doughOf(int number)
{
    auto const real = static_cast<float>(number);
    Dough dough{static_cast<std::int16_t>(number), {real / 4, -2 * real}, {}};
    std::snprintf(dough.c, sizeof dough.c, "n%d", number);
    return dough;
}

/// The number that all the values come from, or nothing when they are not of one.
inline std::optional<int> numberOf(Dough const& dough)
{
    Dough const expected = doughOf(dough.a);
    bool const whole =
        dough.b[0] == expected.b[0] && dough.b[1] == expected.b[1] && std::strcmp(dough.c, expected.c) == 0;
    return whole ? std::optional<int>(dough.a) : std::nullopt;
}

/// What tells the two file blocks apart, for tests that hold for both.
struct Csv {
    using Instance = KrRecipeCsvInstance;
    static constexpr auto ENTRY = KrRecipeCsv;
    static constexpr char const* SECTION = "kora.Recipe.Csv";
    static constexpr char const* FILE_NAME = "bread.csv";
};

struct Xml {
    using Instance = KrRecipeXmlInstance;
    static constexpr auto ENTRY = KrRecipeXml;
    static constexpr char const* SECTION = "kora.Recipe.Xml";
    static constexpr char const* FILE_NAME = "bread.xml";
};

using Formats = testing::Types<Csv, Xml>;

/// With one file block of the format.
template <class Format>
class FormatTest : public RecipeTest {
protected:
    Status save() { return RecipeTest::save(recipe); }
    Status load() { return RecipeTest::load(recipe); }
    std::string stored() const { return readFile(file(Format::FILE_NAME)); }
    void store(std::string_view content) const { writeFile(file(Format::FILE_NAME), content); }

    /// Loads a file with this content, after forgetting what was reported before.
    Status load(std::string_view content)
    {
        store(content);
        plc.logJournal().clear();
        plc.alarmJournal().clear();
        return load();
    }

    typename Format::Instance& recipe = fileBlock(Format::ENTRY);
    Host::ConfigSection settings = plc.config("Oven", Format::SECTION);
};

} // namespace kora::Test
