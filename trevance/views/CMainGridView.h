#pragma once

#include "platform/actions/ActionTarget.h"
#include "trevance/model/CellInfo.h"
#include "trevance/views/CGridView.h"
#include "trevance/views/CountdownTextCache.h"

#include <QHash>
#include <QImage>
#include <QMenu>

// The day cells: one per task (row) and day (column), filled with the cell's colours, marked
// when completed or starting a target range, with the countdown where the document shows it and
// the selected cell outlined. It takes the focus, keys, clicks and the Go menu's target-range
// moves, and reaches the model and selection only through the window controller.
namespace trevance {
struct CompletionMarkerImages;
}

class CMainGridView : public CGridView, public platform::ActionTarget {
    Q_OBJECT
public:
    explicit CMainGridView(QWidget* parent = nullptr);
    ~CMainGridView() override;

    // Draws the cells the rectangle touches into the current graphics context.
    void drawCellContentsInRect(NSRect rect);
    // Shows the cell menu for the selected cell at a point of this view; never blocks.
    void initiateContextMenuAt(QPoint position);
    // The cell menu while it is open.
    QMenu* cellMenu() const { return mCellMenu; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // What a cell's picture depends on.
    struct CellImageKey {
        QString background;
        QString foreground;
        bool completion = false;
        bool mark = false;
        int countdown = 0; // the number shown, or kNoCountdown
        friend bool operator==(const CellImageKey&, const CellImageKey&) = default;
        friend size_t qHash(const CellImageKey& key, size_t seed = 0)
        {
            return qHashMulti(seed, key.background, key.foreground, key.completion, key.mark, key.countdown);
        }
    };
    static constexpr int kNoCountdown = -1;
    static constexpr qsizetype kMostCellImages = 4096;

    // Draws one cell's fill, marker, mark and countdown into the current context.
    void drawCell(const trevance::CellInfo& info, NSRect cell, NSRect content,
                  const trevance::CompletionMarkerImages& markers);
    // The picture of a cell of this look at the current device's ratio, drawn on first use.
    const QImage& cellImage(const trevance::CellInfo& info, const trevance::CompletionMarkerImages& markers,
                            qreal ratio);
    // A press of the given click count: select, then open the menu, toggle or nothing.
    void mouseDownWithClickCount(QMouseEvent* event, int clickCount);
    // The operation bound to the key, or false when none is.
    bool performKey(const QKeyEvent& event);

    trevance::CountdownTextCache mCountdownTexts;
    QHash<CellImageKey, QImage> mCellImages;
    const trevance::CompletionMarkerImages* mCellImagesMarkers = nullptr;
    qreal mCellImagesRatio = 0;
    int mCellImagesDpi = 0;
    QPointer<QMenu> mCellMenu;
};
