// What no screen block asks of the viewer.

#include "JxData/Recorder/DataViewer.h"

#include "JxData/Columns/PvRegistration.h"
#include "JxData/Recorder/PvItemManager.h"
#include "JxData/StatusWords.h"
#include "tests/Support/PlcTest.h"

namespace kora::KrData {
namespace {

using namespace testing;
using DataViewerTest = kora::Test::PlcTest;

TEST_F(DataViewerTest, AnswersByNameAndByRow)
{
    struct Machine {
        char name[21];
        std::int16_t speed;
    };
    auto& machine = variable<Machine>(
        "gM", Host::structure<Machine>({{"name", &Machine::name}, {"speed", &Machine::speed}}));
    std::array<std::uint32_t, 256> storageBlock{};
    std::array<std::uint32_t, 256> viewBlock{};
    Fifo storage(std::as_writable_bytes(std::span(storageBlock)), SIZE_MAX);
    Fifo view(std::as_writable_bytes(std::span(viewBlock)), SIZE_MAX);
    PvItemManager items(storage, view);
    SharedConfiguration const config = std::make_shared<RecorderConfiguration>();
    DataViewer const viewer(items.collection(), view, config);
    Columns columns;
    ASSERT_EQ(createColumns({"gM", "", "", 2}, {"DataRecorder", nullptr}, columns), Status{});
    items.add(std::move(columns));

    double newest = 0;
    // Before `start` the name leads to no value.
    EXPECT_EQ(viewer.value("gM.speed", newest), INVALID_ARGUMENT);
    items.start();
    // Makes 25 rows, 5 more than the view holds, so the oldest left has speed -6 and the newest
    // -25.
    for (machine.speed = -1; machine.speed >= -25; --machine.speed) {
        items.sample();
        items.push();
    }

    EXPECT_EQ(viewer.value("gM.speed", newest), Status{});
    // The newest speed, -25, times the 2 given at the registration.
    EXPECT_EQ(newest, -50);
    EXPECT_EQ(viewer.value("gM", newest), INVALID_ARGUMENT);

    // 82 entries hold 20 rows of 4.
    std::vector<IecType::Value> values;
    EXPECT_FALSE(viewer.row(20, values));
    EXPECT_TRUE(viewer.row(0, values));
    // Rows keep the unscaled value: FA FF is -6 as a little-endian `std::int16_t`.
    EXPECT_THAT(values, ElementsAre(_, _, _, IecType::Value{{'\xFA', '\xFF'}}));

    IDataViewer::Text texts[2] = {"", "kept"};
    // Row 19 is the last, so one of the two texts is filled before the answer turns to an error,
    // and the other stays as it was.
    EXPECT_EQ(viewer.column(2, 19, texts, 2), INVALID_ARGUMENT);
    EXPECT_THAT(texts, ElementsAre(StrEq("-50"), StrEq("kept")));
    // The columns end at 2, though a row has four entries.
    EXPECT_EQ(viewer.column(3, 0, texts, 1), INVALID_ARGUMENT);
}

} // namespace
} // namespace kora::KrData
