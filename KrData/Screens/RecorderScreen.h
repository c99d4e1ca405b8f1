#pragma once

#include "JxBase/CString.h"
#include "JxCmp/Screen/ScreenComponent.h"
#include "JxCmp/Screen/ScrollList.h"
#include "JxCmp/Service/WeakServiceRef.h"
#include "JxData/Recorder/IDataRecorder.h"
#include "KrData/KrData.h"

#include <algorithm>

namespace kora::KrData {

/// What both screens share: the recorder of their link, and its PVs side by side.
template <class FB>
class RecorderScreen : public ScreenComponent<FB> {
protected:
    Status onCreated() override
    {
        pvs_ = ScrollList(this->block().UISetup.PVListSize, this->block().UISetup.PVListScrollWindow);
        return {};
    }

    /// The screen's node, a child of the link's, also tells of the services of the link's ancestors and
    /// of the root; of them all, only the recorder in the link's node is the screen's.
    void onService(VN::IAbstractService* service) override
    {
        Pelon::Pointer<IRegistry> const link = this->registry().getParent();
        if (link && link->findService(IDataRecorder::NAME, IRegistry::Search::ThisNode).get() == service)
            recorder_.offer(service);
    }

    /// Answers whether other PVs are to be shown.
    template <class Table>
    bool scrollPvs_(Table& table, IDataViewer const& viewer)
    {
        ScrollList::Buttons const buttons{table.PageLeft, table.StepLeft, table.PageRight, table.StepRight};
        std::uint32_t const count = viewer.pvCount() - FIRST_PV;
        bool const countChanged = count != pvs_.count();
        pvs_.moveCursorToEdge(buttons, this->block().UISetup.PVListSize,
                              this->block().UISetup.PVListScrollWindow);
        return pvs_.update(count, buttons) || countChanged;
    }

    /// Names the PV of each item in use, and has `fill(item, pv)` do the rest.
    template <class Item, std::size_t N, class Fill>
    void fillPvItems_(Item (&items)[N], IDataViewer const& viewer, Fill fill) const
    {
        auto const shown = std::min<std::uint32_t>(
            {N, pvs_.size(), this->block().UISetup.PVListSize, pvs_.count() - pvs_.first()});
        for (std::uint32_t slot = 0; slot < shown; ++slot) {
            std::uint32_t const index = pvs_.first() + slot;
            PvRegisterable const& pv = viewer.registeredPv(FIRST_PV + index);
            copyCString(items[slot].Name, pv.name);
            copyCString(items[slot].Description, pv.description);
            copyCString(items[slot].Unit, pv.unit);
            items[slot].DescriptionIndex = static_cast<std::uint16_t>(index);
            fill(items[slot], FIRST_PV + index);
        }
    }

    /// A horizontal scroll bar counts from the left, and so the other way round.
    void showPvRange_(float& start, float& end) const
    {
        if (pvs_.rangeStart() + pvs_.rangeEnd() > 0) {
            start = 100 - pvs_.rangeEnd();
            end = 100 - pvs_.rangeStart();
        }
    }

    static constexpr std::uint32_t TIME_STAMP = 0;
    static constexpr std::uint32_t FIRST_PV = 1;

    WeakServiceRef<IDataRecorder> recorder_;
    ScrollList pvs_;
};

} // namespace kora::KrData
