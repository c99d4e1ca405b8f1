/*
 * Saves the oven's settings through three file blocks, spoils them and loads them back from each
 * file, then prints what the recipe screen shows. The constructor adds all blocks and sets their
 * inputs, and they must be active before a command is given. Each command runs the PLC until the
 * block reports it done, so the printed settings are those after the load.
 */
#include "examples/Bakery/Recipes.h"

#include <cstdio>
#include <cstdlib>

namespace Bakery {
namespace {

/// The three links are of one group, and so share their parameters.
constexpr char const* GROUP = "Oven";

void printSettings(char const* when, Settings const& settings)
{
    // The bake time is held in milliseconds: 1200000 / 60000 prints as 20 min.
    std::printf("  %-22s \"%s\", top %.1f degC, bottom %.1f degC, %d min, steam %s\n", when, settings.product,
                settings.zone[0].temperature, settings.zone[1].temperature, settings.bakeTime / 60'000,
                settings.steam ? "on" : "off");
}

} // namespace

Recipes::Recipes(Program& program, Oven& oven)
    : program_(program), oven_(oven),
      csv_(program.add("KrRecipeCsv", KrRecipeCsv, program.plc.link("Csv", GROUP))),
      xml_(program.add("KrRecipeXml", KrRecipeXml, program.plc.link("Xml", GROUP))),
      sealed_(program.add("KrRecipeCsv", KrRecipeCsv, program.plc.link("Sealed", GROUP)))
{
    csv_.DeviceName = xml_.DeviceName = sealed_.DeviceName = program.device("recipes");
    csv_.Header = xml_.Header = sealed_.Header = &header_;
    csv_.FileName = "bread.csv";
    xml_.FileName = "bread.xml";
    sealed_.FileName = "sealed.csv";

    // These settings apply to the link "Sealed" alone, so the plain CSV block is not affected
    // although it is of the same kind.
    auto sealing = program.plc.config("Sealed", "kora.Recipe.Csv");
    sealing.set("Encryption", true).set("Signature/Type", 1);
    // The pass phrases are set only if the environment names one, and one value serves both the
    // encryption and the signature.
    if (char const* const passPhrase = std::getenv("KORA_DEMO_PASSPHRASE"))
        sealing.set("PassPhrase", passPhrase).set("Signature/PassPhrase", passPhrase);

    auto& settings = program.add("KrRecipeRegPar", KrRecipeRegPar, csv_.KrLink);
    settings.PVName = "gSettings";
    // The registration and the three file blocks must agree on the category, or the settings would
    // not be part of the recipes.
    settings.Category = csv_.Category = xml_.Category = sealed_.Category = "Product";

    // Of another category, and so in none of these recipes. A save of it would wait for the program.
    auto& batch = program.add("KrRecipeRegParSync", KrRecipeRegParSync, csv_.KrLink);
    batch.PVName = "gBatch";
    batch.Category = "Counters";
    // Confirms a save as soon as it is announced, and takes the confirmation back when the
    // announcement ends.
    program.task.add([&batch] { batch.ConfirmSave = batch.SaveNotification; });

    auto& screen = program.add("KrRecipeUI", KrRecipeUI, csv_.KrLink);
    screen.UISetup = KR_RECIPE_UI_SETUP_INITIAL;
    screen.UISetup.AutoLoadHeader = true;
    screen.UIConnect = &screen_;
}

void Recipes::saveAndLoadBack()
{
    std::puts("Recipes");
    printSettings("saved:", oven_.settings);
    program_.command(csv_, csv_.Save);
    program_.command(xml_, xml_.Save);
    program_.command(sealed_, sealed_.Save);

    auto const changeAndLoad = [&](auto& file) {
        // Every field is given another value before the load, so the line printed afterwards can
        // match the saved one only if the file brought all of it back.
        oven_.settings = {"Meringue", {{90, 20}, {90, 20}}, 90 * 60'000, false};
        printSettings("changed:", oven_.settings);
        program_.command(file, file.Load);
        printSettings((std::string("loaded ") + file.Info.LastLoadedRecipe + ':').c_str(), oven_.settings);
    };
    changeAndLoad(csv_);
    changeAndLoad(xml_);
    changeAndLoad(sealed_);
}

void Recipes::printScreen()
{
    // The run gives the screen block time to read the list again, since the request is only an
    // input that it sees in its next cycles.
    screen_.Recipe.Refresh = true;
    program_.plc.runFor(1s);

    std::puts("\nRecipe screen");
    KrRecipeUIRecipeListType const& list = screen_.Recipe.List;
    // MaxSelection is the last index and not a count, hence the <=. With three files it is 2.
    for (int line = 0; line <= list.MaxSelection; ++line)
        std::printf("  %c %-12s %5u bytes  %s\n", line == list.SelectedIndex ? '>' : ' ', list.Names[line],
                    list.Sizes[line], list.LastModified[line]);
    KrRecipeUIHeaderType const& header = screen_.Recipe.Header;
    std::printf("  %s %s: %s\n", header.Name, header.Version, header.Description);
}

} // namespace Bakery
