/*
 * Maps the colour names used by the model to drawing colours. The table is built once, on the
 * first lookup, and later lookups read that same table. A result without a colour means that
 * nothing is to be filled.
 */
#include "trevance/document/CDocumentWindowController.h"

namespace {

CDocumentWindowController::ColorTable makeSharedColors()
{
    // Named because two entries use it, once as it is and once lightened, so a change here shifts
    // both.
    const platform::Color yellow = platform::Color::colorWithRed(1.0f, 0.9f, 0.0f);
    return {
        {QStringLiteral("PastColumnColor"), platform::Color::colorWithRed(0.87f, 0.78f, 0.89f)},
        {QStringLiteral("PresentColumnColor"), platform::Color::colorWithRed(1.0f, 0.81f, 0.45f)},
        {QStringLiteral("FutureColumnColor"), platform::Color::whiteColor()},
        {QStringLiteral("ForegroundBlack"), platform::Color::blackColor()},
        {QStringLiteral("ForegroundGray"), platform::Color::grayColor()},
        {QStringLiteral("BackgroundNoColor"), std::nullopt},
        {QStringLiteral("BackgroundLightGray"), platform::Color::grayColor().highlightWithLevel(0.75f)},
        {QStringLiteral("BackgroundRed"), platform::Color::redColor()},
        {QStringLiteral("BackgroundLightRed"), platform::Color::redColor().highlightWithLevel(0.8f)},
        {QStringLiteral("BackgroundLightYellow"), yellow.highlightWithLevel(0.7f)},
        {QStringLiteral("BackgroundYellow"), yellow},
        {QStringLiteral("BackgroundGreen"), platform::Color::greenColor().shadowWithLevel(0.2f)},
        {QStringLiteral("BackgroundLightGreen"), platform::Color::greenColor().highlightWithLevel(0.8f)},
        {QStringLiteral("BackgroundBlue"), platform::Color::blueColor().highlightWithLevel(0.3f)},
        {QStringLiteral("BackgroundLightBlue"), platform::Color::blueColor().highlightWithLevel(0.8f)},
    };
}

} // namespace

const CDocumentWindowController::ColorTable& CDocumentWindowController::sharedColors()
{
    // A function-local static is initialised once, even with several threads calling, and lives
    // until the program ends, so the returned reference stays valid.
    static const ColorTable table = makeSharedColors();
    return table;
}

std::optional<platform::Color> CDocumentWindowController::sharedColorForName(const QString& name)
{
    const ColorTable& table = sharedColors();
    const auto entry = table.find(name);
    // BackgroundNoColor and an unknown name give the same empty result, so a misspelt name shows
    // up as a missing fill and not as an error.
    return entry == table.end() ? std::nullopt : entry->second;
}
