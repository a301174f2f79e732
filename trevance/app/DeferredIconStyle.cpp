/*
 * Puts off loading two toolbar icons until something asks for their picture or sizes. The style's
 * standardIcon answers those two kinds with an icon around an engine that has no picture yet, and
 * passes other kinds to the base class. The engine's drawing and size calls go through one private
 * method, which asks the base style once and keeps the answer.
 */
#include "trevance/app/DeferredIconStyle.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>

namespace trevance {
namespace {

// Asks the base style for its icon on the first request that needs the picture.
class DeferredIconEngine final : public QIconEngine {
public:
    DeferredIconEngine(const QPointer<const QProxyStyle>& style, QStyle::StandardPixmap icon)
        : mStyle(style), mIcon(icon)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    // Asked when the icon is set: answered without making it.
    bool isNull() override { return mMade && mResolved.isNull(); }
    // QIcon clones its engine when a shared icon is changed. The copy takes mMade and mResolved
    // along, so an icon already made is not asked for again.
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    DeferredIconEngine(const DeferredIconEngine&) = default;

    const QIcon& icon()
    {
        // It asks baseStyle(), because asking the style itself would yield another deferred icon
        // and never a picture. While the style is gone mMade stays false and the empty icon is
        // returned.
        if (!mMade && mStyle && mStyle->baseStyle()) {
            mMade = true;
            mResolved = mStyle->baseStyle()->standardIcon(mIcon);
        }
        return mResolved;
    }

    // An icon can outlive the style that handed it out, so the pointer must turn null by itself.
    QPointer<const QProxyStyle> mStyle;
    QStyle::StandardPixmap mIcon;
    bool mMade = false;
    QIcon mResolved;
};

} // namespace

DeferredIconStyle::DeferredIconStyle(QStyle* base) : QProxyStyle(base)
{
}

QIcon DeferredIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton)
        return QIcon(new DeferredIconEngine(this, icon));
    return QProxyStyle::standardIcon(icon, option, widget);
}

} // namespace trevance
