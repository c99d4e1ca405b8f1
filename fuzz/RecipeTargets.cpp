/*
 * Loads fuzzed bytes as a recipe, or as the signature beside one, into blocks that run on a
 * simulated controller. Construction describes the PVs, registers a structure and a text, and
 * waits until the blocks are active; after that each input becomes a file, a load command and a
 * reset. The controller and the PVs live on between inputs, so the handshake has to end in the
 * same state each time. After every load, integers around the registered structure are compared
 * with the pattern they started with.
 */
#include "KrRecipe/KrRecipe.h"
#include "fuzz/Target.h"

#include <fstream>

namespace kora::Fuzz {
namespace {

using namespace Host;

// No enumerators are needed: with a fixed underlying type, every 32-bit value that a recipe brings
// is a valid value of the enumeration.
enum class Mode : std::int32_t {
};

/// The registered part of the PV. Its texts stand next to what must not change.
struct Registered {
    bool on;
    std::int8_t small;
    std::uint16_t word;
    std::uint32_t count;
    Mode mode;
    float heat[2];
    double exact;
    std::int64_t big;
    char name[8];
    char16_t wide[4];
};

/// The names of the neighbours begin like that of the registered part.
struct Variable {
    std::int32_t i[2];
    Registered in;
    std::int32_t inner;
};

template <class Instance>
class RecipeLoad : public Target {
public:
    RecipeLoad(void (*entry)(Instance*), PvBackEnd backEnd)
    {
        Plc& plc = controller_.plc;
        // With the walker back end the variables offer no iteration over elements, so the same
        // block has to reach the members another way.
        plc.variables().offersElementIteration = backEnd == PvBackEnd::Elements;
        plc.load("KrRecipe");

        using R = Registered;
        auto const registered = structure<R>({{"on", &R::on},
                                              {"small", &R::small},
                                              {"word", &R::word},
                                              {"count", &R::count},
                                              {"mode", &R::mode},
                                              {"heat", &R::heat},
                                              {"exact", &R::exact},
                                              {"big", &R::big},
                                              {"name", &R::name},
                                              {"wide", &R::wide}});
        plc.variable(
            "g", variable_,
            structure<Variable>(
                {{"i", &Variable::i}, {"in", &Variable::in, registered}, {"inner", &Variable::inner}}));
        plc.variable("gText", *text_);

        recipe_.DeviceName = "Disk";
        recipe_.FileName = "recipe.txt";
        recipe_.Header = header_.get();
        // Only the inner structure is registered. "g.i" is a prefix of "g.in", and "g.in" one of
        // "g.inner", so a comparison that stops too early would write to a neighbour.
        parameters_[0].PVName = "g.in";
        parameters_[1].PVName = "gText";
        controller_.add(entry, recipe_);
        controller_.add(KrRecipeRegPar, parameters_[0]);
        controller_.add(KrRecipeRegPar, parameters_[1]);
        // The first input must already meet a registered structure and text, hence the wait for
        // all three blocks.
        plc.runUntil([&] { return recipe_.Active && parameters_[0].Active && parameters_[1].Active; });
    }

    void feed(std::string_view bytes) override
    {
        store_(recipe_.FileName, bytes);
        load_();
    }

protected:
    void store_(char const* name, std::string_view bytes) const
    {
        // Opening truncates, so nothing of a longer earlier input remains. The temporary stream
        // closes at the end of the statement, before a load can read the file.
        std::ofstream(controller_.disk / name, std::ios::binary) << bytes;
    }

    /// Answers whether the load ended without an error.
    bool load_()
    {
        recipe_.Load = true;
        controller_.plc.runUntil([&] { return recipe_.CommandDone || recipe_.Error; });
        // The result is taken while Load is still set, because the cycles below may clear it.
        bool const done = recipe_.CommandDone;
        recipe_.Load = false;
        // One cycle with the reset set and one without it, after a success too, so that the next
        // load starts from the same inputs.
        for (bool const level : {true, false}) {
            recipe_.ErrorReset = level;
            controller_.plc.cycle();
        }
        // Checked after the reset cycles, so a write that comes later than the result is noticed
        // as well.
        require(variable_.i[0] == GUARD && variable_.i[1] == GUARD && variable_.inner == GUARD,
                "only the registered PVs change");
        return done;
    }

    static constexpr std::int32_t GUARD = 0x5A5A5A5A;

    Variable variable_{{GUARD, GUARD}, {}, GUARD};
    // Each in a block of its own, which the address sanitizer guards.
    std::unique_ptr<std::array<char, 5>> const text_ = std::make_unique<std::array<char, 5>>();
    std::unique_ptr<KrRecipeHeaderType> const header_ = std::make_unique<KrRecipeHeaderType>();
    Instance recipe_{};
    KrRecipeRegParInstance parameters_[2] = {};
    Controller controller_;
};

// Keeps the recipe fixed and feeds its signature instead. The recipe sets one number to 1, which
// shows whether its values got through.
class SignatureFile final : public RecipeLoad<KrRecipeCsvInstance> {
public:
    SignatureFile() : RecipeLoad(KrRecipeCsv, PvBackEnd::Elements)
    {
        controller_.plc.config("Oven", "kora.Recipe.Csv").set("Signature/Type", 1);
        store_("recipe.txt",
               "Parameter;Field;DataType;Value\r\ng.in;$Type;STRING;PvParameter\r\ng.in;g.in.count;UDINT;1");
    }

    void feed(std::string_view bytes) override
    {
        store_("recipe.txt.krrecipesgn", bytes);
        // Back to 0, so that a 1 after the load can only come from this load.
        variable_.in.count = 0;
        bool const accepted = load_();
        // The equality works both ways: a refused load that left a 1 fails, and so does an
        // accepted one that left the 0.
        require(accepted == (variable_.in.count == 1), "a PV changes only with an accepted signature");
    }
};

} // namespace

std::unique_ptr<Target> csvRecipe(PvBackEnd backEnd)
{
    return std::make_unique<RecipeLoad<KrRecipeCsvInstance>>(KrRecipeCsv, backEnd);
}

std::unique_ptr<Target> xmlRecipe()
{
    return std::make_unique<RecipeLoad<KrRecipeXmlInstance>>(KrRecipeXml, PvBackEnd::Elements);
}

std::unique_ptr<Target> signatureFile()
{
    return std::make_unique<SignatureFile>();
}

} // namespace kora::Fuzz
