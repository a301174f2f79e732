/*
 * Gives the CSplitterView base the cursor for a vertical bar and registers the class for nibs
 * through a static object built at load time.
 */
#include "kelmora_kit/controls/CVerticalSplitterView.h"

#include "kelmora_kit/cocoa/events/CCursorUtils.h"
#include "platform/nib/NibClassRegistry.h"

namespace {
const platform::NibClassRegistration<CVerticalSplitterView> sRegistration;
} // namespace

CVerticalSplitterView::CVerticalSplitterView(QWidget* parent) : CSplitterView(parent)
{
}

CVerticalSplitterView::~CVerticalSplitterView() = default;

QCursor CVerticalSplitterView::splitterCursor() const
{
    return VerticalSplitterCursor();
}
