/// Saves and loads through the blocks, from the rising command to `CommandDone`.

#include "Host/Plc.h"
#include "KrRecipe/KrRecipe.h"
#include "bench/Ratio.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace kora::Bench {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t PARAMETERS = 100;
constexpr std::size_t VALUES = 100;
// The growth benchmarks load 10 * 100 parameters of 100 values, 100,000 in all, against 10,000.
constexpr std::size_t GROWTH = 10;

struct Parameter {
    std::string name;
    std::array<float, VALUES> values;
    KrRecipeRegParInstance block;
};

/// A program whose recipe has been saved once.
template <class Instance, void (*Entry)(Instance*)>
class Program {
public:
    // The vector gets its full size here and must not grow later, because the variables are bound
    // to the arrays inside its elements.
    explicit Program(std::size_t count) : parameters(count)
    {
        plc_.load("KrRecipe");
        plc_.config("Oven", "kora.Recipe.Csv").set("Format/DecimalMark", ".");
        for (std::size_t p = 0; p < count; ++p) {
            Parameter& parameter = parameters[p];
            parameter.name = "gParam" + std::to_string(p);
            // Every value differs from the others: parameter 2, index 5 holds 205 * 0.37, about
            // 75.85.
            for (std::size_t v = 0; v < VALUES; ++v)
                parameter.values[v] = static_cast<float>(p * VALUES + v) * 0.37F;
            plc_.variable(parameter.name, parameter.values);
            parameter.block.KrLink = plc_.link("Oven");
            parameter.block.PVName = parameter.name.c_str();
        }
        recipe_.KrLink = plc_.link("Oven");
        recipe_.DeviceName = "Recipes";
        recipe_.FileName = "recipe.data";

        plc_.task(10ms).add([this] {
            Entry(&recipe_);
            for (Parameter& parameter : parameters)
                KrRecipeRegPar(&parameter.block);
        });
        enable_(true);
        // Leaves a file behind, which the loads and both baselines need before their first
        // iteration.
        save();
    }

    // The blocks are disabled while the runtime still exists, and 100 ms give the 10 ms task time
    // to see it.
    ~Program() { enable_(false); }

    // Both answer whether all went well.
    bool save() { return run_(recipe_.Save); }

    bool load()
    {
        // Spoils the last value first, so that a load which reports success without writing the
        // variables still counts as wrong. The true value is positive, about 3699.63 for 100
        // parameters, and so never equals -1.
        float const last = std::exchange(parameters.back().values.back(), -1.0F);
        return run_(recipe_.Load) && parameters.back().values.back() == last;
    }

    std::filesystem::path file() const { return directory_ / recipe_.FileName; }

    std::vector<Parameter> parameters;

private:
    void enable_(bool enable)
    {
        recipe_.Enable = enable;
        for (Parameter& parameter : parameters)
            parameter.block.Enable = enable;
        plc_.runFor(100ms);
    }

    // Raises the command, cycles until the block reports an end, and reads the status while the
    // command is still up. The extra cycle shows the block the lowered command, so that the next
    // call gives it a rising edge again.
    bool run_(KrBool& command)
    {
        command = true;
        plc_.runUntil([this] { return recipe_.CommandDone || recipe_.Error; });
        bool const good = recipe_.StatusID == 0;
        command = false;
        plc_.cycle();
        return good;
    }

    Instance recipe_{};
    Host::Plc plc_;
    // Declared after `plc_`, which its initializer uses. The recipe block and the parameters come
    // before `plc_` and so outlive it.
    std::filesystem::path const directory_ = plc_.device("Recipes").directory();
};

using CsvProgram = Program<KrRecipeCsvInstance, KrRecipeCsv>;
using XmlProgram = Program<KrRecipeXmlInstance, KrRecipeXml>;

// The timer starts with the loop, so the program that a caller builds beforehand is not measured.
// The first wrong outcome ends the benchmark.
template <class Step>
void repeat(benchmark::State& state, Step step)
{
    for ([[maybe_unused]] auto const iteration : state)
        if (!step())
            return state.SkipWithError("the outcome is wrong");
}

std::string contentOf(std::filesystem::path const& path)
{
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

void saveRecipe(benchmark::State& state)
{
    CsvProgram program(PARAMETERS);
    repeat(state, [&] { return program.save(); });
}

void printSameFile(benchmark::State& state)
{
    CsvProgram const program(PARAMETERS);
    // Taken before the loop, which overwrites the block's own file.
    std::string const expected = contentOf(program.file());
    repeat(state, [&] {
        std::remove(program.file().c_str());
        std::FILE* const file = std::fopen(program.file().c_str(), "wb");
        std::fputs("Parameter;Field;DataType;Value", file);
        for (Parameter const& parameter : program.parameters) {
            char const* const name = parameter.name.c_str();
            // Each line break stands before its line, so the file ends without one. Index 1 of the
            // first parameter gives `gParam0;gParam0[1];REAL;0.37000000476837158`.
            std::fprintf(file, "\r\n%s;$Type;STRING;PvParameter", name);
            for (std::size_t v = 0; v < VALUES; ++v)
                std::fprintf(file, "\r\n%s;%s[%zu];REAL;%.17g", name, name, v, parameter.values[v]);
        }
        return std::fclose(file) == 0;
    });
    // The ratio is fair only if both sides produce the same bytes, so a change of the block's
    // format must be repeated above.
    if (contentOf(program.file()) != expected)
        state.SkipWithError("the baseline writes another file");
}

template <class Loader, std::size_t Count>
void loadRecipe(benchmark::State& state)
{
    Loader program(Count);
    program.load(); // A large recipe gets few iterations, and the first of any finds the caches cold.
    repeat(state, [&] { return program.load(); });
}

void parseSameFile(benchmark::State& state)
{
    CsvProgram const program(PARAMETERS);
    repeat(state, [&] {
        std::FILE* const file = std::fopen(program.file().c_str(), "rb");
        double value = 0;
        // Converts what follows the last semicolon. The heading and the `$Type` lines yield 0, but
        // the file ends with a number, so `value` finally holds the last one, and 17 digits bring
        // a float back exactly.
        for (char line[256]; std::fgets(line, sizeof line, file);)
            benchmark::DoNotOptimize(value = std::strtod(std::strrchr(line, ';') + 1, nullptr));
        return std::fclose(file) == 0 && value == program.parameters.back().values.back();
    });
}

Ratio const SAVE("recipe_csv_save", saveRecipe, printSameFile);
Ratio const LOAD("recipe_csv_load", loadRecipe<CsvProgram, PARAMETERS>, parseSameFile);
// A load whose cost is proportional to the parameters gives about 10 here, a quadratic one about
// 100.
Ratio const CSV_GROWTH("recipe_csv_load_growth", loadRecipe<CsvProgram, GROWTH * PARAMETERS>,
                       loadRecipe<CsvProgram, PARAMETERS>);
Ratio const XML_GROWTH("recipe_xml_load_growth", loadRecipe<XmlProgram, GROWTH * PARAMETERS>,
                       loadRecipe<XmlProgram, PARAMETERS>);

} // namespace
} // namespace kora::Bench
