#include "trevance/document/CDocumentWindowController.h"

namespace {

CDocumentWindowController::ColorTable makeSharedColors()
{
    const trevance::GridColor yellow = trevance::GridColor::colorWithRed(1.0f, 0.9f, 0.0f);
    return {
        {QStringLiteral("PastColumnColor"), trevance::GridColor::colorWithRed(0.87f, 0.78f, 0.89f)},
        {QStringLiteral("PresentColumnColor"), trevance::GridColor::colorWithRed(1.0f, 0.81f, 0.45f)},
        {QStringLiteral("FutureColumnColor"), trevance::GridColor::whiteColor()},
        {QStringLiteral("ForegroundBlack"), trevance::GridColor::blackColor()},
        {QStringLiteral("ForegroundGray"), trevance::GridColor::grayColor()},
        {QStringLiteral("BackgroundNoColor"), std::nullopt},
        {QStringLiteral("BackgroundLightGray"), trevance::GridColor::grayColor().highlightWithLevel(0.75f)},
        {QStringLiteral("BackgroundRed"), trevance::GridColor::redColor()},
        {QStringLiteral("BackgroundLightRed"), trevance::GridColor::redColor().highlightWithLevel(0.8f)},
        {QStringLiteral("BackgroundLightYellow"), yellow.highlightWithLevel(0.7f)},
        {QStringLiteral("BackgroundYellow"), yellow},
        {QStringLiteral("BackgroundGreen"), trevance::GridColor::greenColor().shadowWithLevel(0.2f)},
        {QStringLiteral("BackgroundLightGreen"), trevance::GridColor::greenColor().highlightWithLevel(0.8f)},
        {QStringLiteral("BackgroundBlue"), trevance::GridColor::blueColor().highlightWithLevel(0.3f)},
        {QStringLiteral("BackgroundLightBlue"), trevance::GridColor::blueColor().highlightWithLevel(0.8f)},
    };
}

} // namespace

const CDocumentWindowController::ColorTable& CDocumentWindowController::sharedColors()
{
    static const ColorTable table = makeSharedColors();
    return table;
}

std::optional<trevance::GridColor> CDocumentWindowController::sharedColorForName(const QString& name)
{
    const ColorTable& table = sharedColors();
    const auto entry = table.find(name);
    return entry == table.end() ? std::nullopt : entry->second;
}
