// slda-icon-png DIR NAME: writes the program icon at each size it is drawn in as
// DIR/<size>x<size>/apps/NAME.png, the layout of an icon theme. Run at build time.
#include "resources/pictures/bilder.h"

#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("Aufruf: slda-icon-png VERZEICHNIS NAME\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QString wurzel = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    const QIcon icon = SldaIcon();
    for (const QSize& groesse : icon.availableSizes()) {
        const QString verzeichnis =
            QStringLiteral("%1/%2x%3/apps").arg(wurzel).arg(groesse.width()).arg(groesse.height());
        const QString datei = verzeichnis + QLatin1Char('/') + name + QStringLiteral(".png");
        const QPixmap bild = icon.pixmap(groesse);
        if (bild.size() != groesse || !QDir().mkpath(verzeichnis) || !bild.save(datei, "PNG")) {
            std::fprintf(stderr, "slda-icon-png: %s kann nicht geschrieben werden\n",
                         qPrintable(datei));
            return 1;
        }
    }
    return 0;
}
