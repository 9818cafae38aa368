// qv-screenshot OUTPUT.png: saves what the X screen shows, cut to the part that is not
// the bare background, so that a picture of one program window has no empty border.
// scripts/screenshot runs it on a virtual screen next to the program it pictures.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: qv-screenshot OUTPUT.png\n");
        return 2;
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        std::fprintf(stderr, "qv-screenshot: no screen\n");
        return 1;
    }
    const QImage shot = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    // Windows open at the top left; the far corner shows the bare screen.
    const QRgb background = shot.pixel(shot.width() - 1, shot.height() - 1);
    QRect used;
    for (int y = 0; y < shot.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
        for (int x = 0; x < shot.width(); ++x)
            if (line[x] != background) used |= QRect(x, y, 1, 1);
    }
    const QImage picture = used.isEmpty() ? shot : shot.copy(used);
    if (!picture.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "qv-screenshot: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
