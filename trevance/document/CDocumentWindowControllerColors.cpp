#include "trevance/document/CDocumentWindowController.h"

namespace {

CDocumentWindowController::ColorTable makeSharedColors()
{
    const GridColor yellow = GridColor::colorWithRed(1.0f, 0.9f, 0.0f);
    return {
        {QStringLiteral("PastColumnColor"), GridColor::colorWithRed(0.87f, 0.78f, 0.89f)},
        {QStringLiteral("PresentColumnColor"), GridColor::colorWithRed(1.0f, 0.81f, 0.45f)},
        {QStringLiteral("FutureColumnColor"), GridColor::whiteColor()},
        {QStringLiteral("ForegroundBlack"), GridColor::blackColor()},
        {QStringLiteral("ForegroundGray"), GridColor::grayColor()},
        {QStringLiteral("BackgroundNoColor"), std::nullopt},
        {QStringLiteral("BackgroundLightGray"), GridColor::grayColor().highlightWithLevel(0.75f)},
        {QStringLiteral("BackgroundRed"), GridColor::redColor()},
        {QStringLiteral("BackgroundLightRed"), GridColor::redColor().highlightWithLevel(0.8f)},
        {QStringLiteral("BackgroundLightYellow"), yellow.highlightWithLevel(0.7f)},
        {QStringLiteral("BackgroundYellow"), yellow},
        {QStringLiteral("BackgroundGreen"), GridColor::greenColor().shadowWithLevel(0.2f)},
        {QStringLiteral("BackgroundLightGreen"), GridColor::greenColor().highlightWithLevel(0.8f)},
        {QStringLiteral("BackgroundBlue"), GridColor::blueColor().highlightWithLevel(0.3f)},
        {QStringLiteral("BackgroundLightBlue"), GridColor::blueColor().highlightWithLevel(0.8f)},
    };
}

} // namespace

const CDocumentWindowController::ColorTable& CDocumentWindowController::sharedColors()
{
    static const ColorTable table = makeSharedColors();
    return table;
}

std::optional<GridColor> CDocumentWindowController::sharedColorForName(const QString& name)
{
    const ColorTable& table = sharedColors();
    const auto entry = table.find(name);
    return entry == table.end() ? std::nullopt : entry->second;
}
