/*
 * Checks helpers that act on a widget's children or place in its surroundings: removing children,
 * growing to fit them, exchanging the central widgets of two windows and aligning one widget
 * within another. Ownership is the main concern in the removal and the exchange, where guarded
 * pointers reveal a deletion. The other two are checked by exact geometry.
 */
#include "kelmora_kit/cocoa/events/ViewUtils.h"

#include "kelmora_kit/cocoa/geometry/Alignment.h"

#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(ViewUtils, RemoveAllSubviewsDeletesThemFromTheLast)
{
    QWidget view;
    QStringList deleted;
    for (const char* name : {"first", "second", "third"}) {
        auto* subview = new QWidget(&view);
        subview->setObjectName(QLatin1String(name));
        // QObject emits destroyed from its own destructor while the object name can still be read,
        // which lets the handler record the order of deletion.
        QObject::connect(subview, &QObject::destroyed, [&deleted, subview] { deleted.append(subview->objectName()); });
    }
    // Having the view as its parent does not make a dialog a subview: as a window it must survive
    // the removal.
    QPointer<QDialog> window = new QDialog(&view); // a window, no subview
    RemoveAllSubviews(&view);
    EXPECT_EQ(deleted.join(QLatin1Char(' ')).toStdString(), "third second first");
    EXPECT_FALSE(window.isNull());
    EXPECT_TRUE(view.findChildren<QLabel*>().isEmpty());
    RemoveAllSubviews(nullptr);
}

TEST(ViewUtils, SizeViewToFitSubviewsGrowsTheSizeOnly)
{
    QWidget view;
    view.setGeometry(30, 40, 50, 50);
    (new QWidget(&view))->setGeometry(10, 10, 100, 20); // to 130 wide with its margin
    (new QWidget(&view))->setGeometry(0, 60, 10, 10);   // to 90 high
    SizeViewToFitSubviews(&view);
    // A margin of 20 is added around the subviews, so x runs from 0 - 20 to 110 + 20 and y from 10
    // - 20 to 70 + 20. Only the size takes this up; the position stays at (30, 40).
    EXPECT_EQ(view.geometry(), QRect(30, 40, 150, 100)); // from -20, -10 to 130, 90

    QWidget empty;
    empty.setGeometry(5, 5, 30, 20);
    SizeViewToFitSubviews(&empty);
    EXPECT_EQ(empty.geometry(), QRect(5, 5, 30, 20));
}

TEST(ViewUtils, SwapContentViewWithKeepsBothViewsAlive)
{
    QMainWindow a;
    QMainWindow b;
    // QMainWindow owns its central widget and disposes of one that is replaced, so the exchange
    // has to take the widgets out and not just set new ones.
    QPointer<QWidget> first = new QLabel(QStringLiteral("first"));
    QPointer<QWidget> second = new QLabel(QStringLiteral("second"));
    a.setCentralWidget(first);
    b.setCentralWidget(second);
    a.show();
    b.show();
    swapContentViewWith(&a, &b);
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(a.centralWidget(), second);
    EXPECT_EQ(b.centralWidget(), first);
    // Qt hides a widget when its parent changes, so both must be visible again after the exchange.
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(second->isVisible());

    QMainWindow empty;
    // A window without a central widget can take part: it receives the other's widget and leaves
    // that window with none.
    swapContentViewWith(&a, &empty);
    EXPECT_EQ(a.centralWidget(), nullptr);
    EXPECT_EQ(empty.centralWidget(), second);
    swapContentViewWith(&a, &a);
    swapContentViewWith(&a, nullptr);
}

TEST(ViewUtils, AlignPlacesTheFrameInTheOtherViewsBounds)
{
    QWidget other;
    other.resize(100, 80);
    QWidget view(&other);
    view.setGeometry(5, 5, 20, 10);
    align(&view, HAlignCenter | VAlignMax, &other);
    // Centred, x is (100 - 20) / 2 = 40; at the maximum, y is 80 - 10 = 70.
    EXPECT_EQ(view.geometry(), QRect(40, 70, 20, 10));
    align(&view, HAlignMin | VAlignMin, &other);
    EXPECT_EQ(view.geometry(), QRect(0, 0, 20, 10));
    // With no vertical flag, only x changes, to 100 - 20 = 80.
    align(&view, HAlignMax, &other); // y kept
    EXPECT_EQ(view.geometry(), QRect(80, 0, 20, 10));
}

} // namespace
