/*
 * Feeds arbitrary bytes to a recorder as the buffer it finds when it is enabled, then lets it
 * record and save on top of them. One controller with its three blocks serves all inputs, so
 * feed() must leave the recorder disabled, its data object gone and the disk empty for the next
 * one. What is checked is that the PVs keep their values and that nothing is written behind the
 * object.
 */
#include "KrData/KrData.h"
#include "fuzz/Target.h"

#include <algorithm>

namespace kora::Fuzz {
namespace {

using namespace Host;
using namespace std::string_view_literals;

/// The identifier and the owner by which the recorder of "Oven" knows its object.
constexpr std::string_view OBJECT_HEAD = "\x12\x33\x50\x0DOven\0\0\0\0"sv;

struct Values {
    double heat;
    char name[9];
    std::int32_t time;
};

/// A recorder finds the bytes as its buffer, shows them on a screen, and saves them with new rows.
class DataObject final : public Target {
public:
    DataObject()
    {
        Plc& plc = controller_.plc;
        plc.load("KrData");
        plc.config("Oven", "DataRecorder")
            .set("BufferSize", 1)
            .set("AutoSave", false)
            .set("OverwriteOldestFile", true);
        plc.variable(
            "g", values_,
            structure<Values>(
                {{"heat", &Values::heat}, {"name", &Values::name}, {"time", &Values::time, PvType::Time}}));

        recorder_.DeviceName = "Disk";
        registration_.PVName = "g";
        table_.UISetup = KR_DATA_TABLE_UI_SETUP_INITIAL;
        table_.UIConnect = &screen_;
        screen_.AutoRefresh = true;
        controller_.add(KrDataRecorder, recorder_);
        controller_.add(KrDataRegPar, registration_);
        controller_.add(KrDataTableUI, table_);
        // The recorder stays off until feed() has put an object in place, while the other two
        // blocks already run.
        recorder_.Enable = false;
        plc.runFor(50ms);
    }

    void feed(std::string_view bytes) override
    {
        Plc& plc = controller_.plc;
        // The fixed head goes before the input, so the recorder takes the object for its own and
        // the fuzzed bytes reach the code behind that test.
        std::string const image = std::string(OBJECT_HEAD).append(bytes);
        Runtime::DatObjCreateBlock object{
            .name = "krdata$0", .length = static_cast<std::uint32_t>(image.size()), .memoryType = 3};
        // Creating the object fails if the recorder of the previous input has left one of the same
        // name.
        require(callOnce(Runtime::DatObjCreate, object).isZero(), "the last object is gone");
        std::copy(image.begin(), image.end(), reinterpret_cast<char*>(object.address));

        recorder_.Enable = true;
        // The structure "g" has three members, and each of them registers as a PV.
        plc.runUntil([&] { return recorder_.Info.RegisteredPVCount == 3; });
        recorder_.Record = true;
        plc.runFor(50ms);
        recorder_.Record = false;
        plc.runUntil([&] { return !recorder_.Recording; });
        requireNothingAfter_(plc.dataObjects().memory("krdata$0"));
        require(values_.heat == 1.5 && values_.name == "rye"sv && values_.time == 7, "no PV changes");

        // The recorder must be inactive before its files are removed and before the next call
        // creates the object anew.
        recorder_.Enable = false;
        plc.runUntil([&] { return !recorder_.Active; });
        for (auto const& file : std::filesystem::directory_iterator(controller_.disk))
            remove(file);
    }

private:
    /// No sanitizer watches a mapped file, but the rest of its last page holds zeros.
    static void requireNothingAfter_(std::span<std::byte> object)
    {
        constexpr std::uintptr_t PAGE = 4096;
        std::byte const* const end = object.data() + object.size();
        // The distance from the end of the object to the next page boundary. An end at offset
        // 0xF10 of its page leaves 0xF0, or 240 bytes, and an end right on a boundary leaves 0, so
        // no further page is read.
        std::uintptr_t const rest = -reinterpret_cast<std::uintptr_t>(end) % PAGE;
        require(std::all_of(end, end + rest, [](std::byte byte) { return byte == std::byte{}; }),
                "the buffer stays within its object");
    }

    // The controller is declared last and so destroyed first, while the blocks and values it works
    // on still exist.
    Values values_{1.5, "rye", 7};
    KrDataRecorderInstance recorder_{};
    KrDataRegParInstance registration_{};
    KrDataTableUIInstance table_{};
    KrDataTableUIConnectType screen_{};
    Controller controller_;
};

} // namespace

std::unique_ptr<Target> dataObject()
{
    return std::make_unique<DataObject>();
}

} // namespace kora::Fuzz
