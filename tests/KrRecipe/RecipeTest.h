#pragma once

#include "KrRecipe/KrRecipe.h"
#include "tests/Support/PlcTest.h"

#include <string>
#include <type_traits>

namespace kora::Test {

/// A program with the recipe module, the device "Recipes" and the link "Oven".
class RecipeTest : public PlcTest {
protected:
    RecipeTest() { plc.load("KrRecipe"); }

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

    Host::Device& device = plc.device("Recipes");
};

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

/// With one file block of the format.
template <class Format>
class FormatTest : public RecipeTest {
protected:
    Status save() { return RecipeTest::save(recipe); }
    Status load() { return RecipeTest::load(recipe); }
    std::string stored() const { return readFile(file(Format::FILE_NAME)); }
    void store(std::string_view content) const { writeFile(file(Format::FILE_NAME), content); }

    typename Format::Instance& recipe = fileBlock(Format::ENTRY);
    Host::ConfigSection settings = plc.config("Oven", Format::SECTION);
};

} // namespace kora::Test
