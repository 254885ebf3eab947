// krovel_assetgen OUTPUT_DIR: draws every picture and synthesises every sound
// of the machine into OUTPUT_DIR. Runs on the offscreen platform at build time;
// the output is the same, byte for byte, on every run.

#include <QGuiApplication>

#include "asset_writer.h"
#include "button_faces.h"
#include "cabinet.h"
#include "fail.h"
#include "fonts.h"
#include "gamble_wheel.h"
#include "icon_and_cursor.h"
#include "lamp_frames.h"
#include "line_tabs.h"
#include "pay_schedule.h"
#include "reel_strip_art.h"
#include "sounds.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) assetgen::fail(QStringLiteral("usage: krovel_assetgen OUTPUT_DIR"));
    assetgen::Fonts::load();
    const assetgen::AssetWriter out(QString::fromLocal8Bit(argv[1]));
    assetgen::writeSymbolPictures(out);
    assetgen::writeReelStrips(out);
    assetgen::writeLampFrames(out);
    assetgen::writeLineTabs(out);
    assetgen::writeCabinet(out);
    assetgen::writeButtonFaces(out);
    assetgen::writeGambleWheel(out);
    assetgen::writePaySchedule(out);
    assetgen::writeIconAndCursor(out);
    assetgen::writeSounds(out);
    return 0;
}
