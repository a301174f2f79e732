// The baseline of bench/compare_launch_to_window.sh: a bare Qt Widgets program that shows one
// window and logs its first paint. Built by that script (not a Google Benchmark).
#include <QApplication>
#include <QMainWindow>
#include <QPainter>

#include <cstdio>

namespace {

class Window : public QMainWindow {
protected:
    void paintEvent(QPaintEvent* event) override
    {
        QMainWindow::paintEvent(event);
        if (!mPainted) {
            mPainted = true;
            std::fprintf(stderr, "Bare: window painted\n");
            std::fflush(stderr);
        }
    }

private:
    bool mPainted = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Window window;
    window.resize(800, 500);
    window.show();
    return app.exec();
}
