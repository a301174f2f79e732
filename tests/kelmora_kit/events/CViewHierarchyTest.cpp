/*
 * Builds a small widget tree, prints it to a string stream and checks the text line by line.
 * Parents come before their children, and each level adds one tab.
 */
#include "kelmora_kit/cocoa/events/CViewHierarchy.h"

#include <QWidget>

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>

namespace {

TEST(CViewHierarchy, WritesEveryChildIndentedByItsDepth)
{
    QWidget root;
    auto* panel = new QWidget(&root);
    panel->setObjectName(QStringLiteral("panel"));
    panel->setGeometry(10, 20, 300, 200);
    auto* inner = new QWidget(panel);
    inner->setGeometry(1, 2, 30, 40);
    auto* window = new QWidget(&root, Qt::Window); // a window of its own is no subview
    (void)window;

    std::ostringstream out;
    // The given depth of 1 belongs to the root's children, so the panel gets one tab and its child
    // two. The root itself is not printed.
    PrintViewHierarchy(&root, 1, out);
    const std::string text = out.str();
    const auto firstLineEnd = text.find('\n');
    ASSERT_NE(firstLineEnd, std::string::npos);
    const std::string first = text.substr(0, firstLineEnd);
    const std::string second = text.substr(firstLineEnd + 1);
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test. The address that follows differs between runs, so it is left out.
    EXPECT_EQ(first.rfind("\t<QWidget: 0x", 0), 0u) << first;
    EXPECT_NE(first.find("\"panel\"> Frame:[origin:[x:10 y:20] size:[dx:300 dy:200]] Bounds:[origin:[x:0 y:0] "
                         "size:[dx:300 dy:200]]"),
              std::string::npos)
        << first;
    EXPECT_EQ(second.rfind("\t\t<QWidget: ", 0), 0u) << second;
    EXPECT_NE(second.find("Frame:[origin:[x:1 y:2] size:[dx:30 dy:40]]"), std::string::npos);
    // Two line ends account for the panel and its child, leaving no line for the separate window.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
}

} // namespace
