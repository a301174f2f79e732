// The baseline of bench/compare_launch_to_window.sh: a bare Qt Widgets program that shows one
// window and logs its first paint. Built by that script (not a Google Benchmark). With "--text"
// the window shows one label, so the font set-up that any window with text pays is counted too.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>

#include <cstdio>
#include <cstring>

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
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0)
        window.setCentralWidget(new QLabel(QStringLiteral("Bare window")));
    window.resize(800, 500);
    window.show();
    return app.exec();
}
