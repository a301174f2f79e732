/*
 * Supplies the horizontal splitter's cursor to the drag handling inherited from CSplitterView and
 * registers the class for nib loading during static initialisation.
 */
#include "kelmora_kit/controls/CHorizontalSplitterView.h"

#include "kelmora_kit/cocoa/events/CCursorUtils.h"
#include "platform/nib/NibClassRegistry.h"

namespace {
const platform::NibClassRegistration<CHorizontalSplitterView> sRegistration;
} // namespace

CHorizontalSplitterView::CHorizontalSplitterView(QWidget* parent) : CSplitterView(parent)
{
}

CHorizontalSplitterView::~CHorizontalSplitterView() = default;

QCursor CHorizontalSplitterView::splitterCursor() const
{
    return HorizontalSplitterCursor();
}
