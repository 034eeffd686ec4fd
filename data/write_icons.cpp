// Writes the program icon as PNG files for the desktop's icon theme: one per size given.
//   write_icons FOLDER SIZE...   writes FOLDER/SIZExSIZE.png
#include <QDir>
#include <QImage>

#include <cstdio>
#include <string>

#include "render/pictures.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: write_icons FOLDER SIZE...\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (int i = 2; i < argc; ++i) {
        const int size = std::stoi(argv[i]);
        const QString name = folder.filePath(QStringLiteral("%1x%1.png").arg(size));
        if (!brolk::render::programIconAt(size).save(name, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
            return 1;
        }
    }
    return 0;
}
