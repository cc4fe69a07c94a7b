// The program's drawn pictures: every one renders at its size, crisp and in colour; names,
// look-ups and the kit's registry agree.
#include "platform/kit/kit.h"
#include "platform/kit/tbradiobtn.h"
#include "resources/befehle.h"
#include "resources/pictures/bilder.h"

#include <QDir>
#include <QImage>
#include <QSet>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Renders the drawn pictures and checks them pixel by pixel, then checks the look-ups that lead
// from resource names, toolbar commands and message styles to a picture. AlleBilder supplies the
// names for the loops and relies on the values of BildName running from 0 to BILD_ANZAHL - 1
// without gaps. Bild turns a picture into an image of fixed format, and Zaehlen reduces an image
// to the colours and counts that the tests compare. The last test registers the pictures with the
// kit and uses them by name and number.
std::vector<BildName> AlleBilder() {
    std::vector<BildName> alle;
    for (int i = 0; i < BILD_ANZAHL; ++i)
        alle.push_back(static_cast<BildName>(i));
    return alle;
}

// The fixed format with separate alpha makes pixels comparable whatever format the pixmap has.
QImage Bild(BildName name, qreal ratio = 1) {
    return SldaBild(name, ratio).toImage().convertToFormat(QImage::Format_ARGB32);
}

// deckend holds the different solid colours, not a number of pixels; the other two count pixels,
// and a translucent pixel is counted in both.
struct Farben {
    QSet<QRgb> deckend;
    int halbdurchsichtig = 0;
    int sichtbar = 0;
};

Farben Zaehlen(const QImage& bild) {
    Farben farben;
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = 0; x < bild.width(); ++x) {
            const QRgb pixel = bild.pixel(x, y);
            // Alpha 255 adds the colour to the set, 1 to 254 counts as translucent, and 0 is left
            // out altogether.
            if (qAlpha(pixel) == 255)
                farben.deckend.insert(pixel);
            else if (qAlpha(pixel) != 0)
                ++farben.halbdurchsichtig;
            if (qAlpha(pixel) != 0)
                ++farben.sichtbar;
        }
    }
    return farben;
}

// With SLDA_BILDER_PNG=DIR the pictures are written there, plain and four times enlarged.
void Ablegen(BildName name, const QImage& bild) {
    // Without the variable nothing is written, so a normal run leaves no files.
    const char* ziel = std::getenv("SLDA_BILDER_PNG");
    if (ziel == nullptr)
        return;
    QDir().mkpath(QString::fromLocal8Bit(ziel));
    // The number is padded to two digits, so the files sort in the order of BildName: picture 7
    // begins with "07_".
    const QString basis = QStringLiteral("%1/%2_%3")
                              .arg(QString::fromLocal8Bit(ziel))
                              .arg(static_cast<int>(name), 2, 10, QLatin1Char('0'))
                              .arg(SldaBildRessource(name));
    bild.save(basis + QStringLiteral(".png"));
    // The fast transformation repeats pixels instead of blending them, so each becomes a hard
    // block of 4 by 4.
    bild.scaled(bild.size() * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .save(basis + QStringLiteral("_x4.png"));
}

TEST(Bilder, JedesBildIstGezeichnetScharfUndFarbig) {
    for (const BildName name : AlleBilder()) {
        SCOPED_TRACE(SldaBildRessource(name).toStdString() + " #" +
                     std::to_string(static_cast<int>(name)));
        const QSize groesse = SldaBildGroesse(name);
        ASSERT_FALSE(groesse.isEmpty());
        const QImage bild = Bild(name);
        Ablegen(name, bild);
        ASSERT_EQ(bild.size(), groesse);
        const Farben farben = Zaehlen(bild);
        // More than one solid colour rules out an empty picture and a plain filled area.
        EXPECT_GT(farben.deckend.size(), 1);
        // Drawn without smoothing: every pixel is either empty or solid.
        EXPECT_EQ(farben.halbdurchsichtig, 0);
        // More than a fifth of the area must be drawn: for 26 by 26 the limit is 676 / 5 = 135, so
        // at least 136 pixels.
        EXPECT_GT(farben.sichtbar, groesse.width() * groesse.height() / 5);
    }
}

TEST(Bilder, DoppelteAufloesungHatDoppeltePixelUndGleicheLogischeGroesse) {
    for (const BildName name : AlleBilder()) {
        SCOPED_TRACE(static_cast<int>(name));
        const QPixmap bild = SldaBild(name, 2);
        // size() counts device pixels, deviceIndependentSize() divides by the ratio: a picture of
        // 26 by 26 gives 52 by 52 here and 26 by 26 below.
        EXPECT_EQ(bild.size(), SldaBildGroesse(name) * 2);
        EXPECT_EQ(bild.deviceIndependentSize().toSize(), SldaBildGroesse(name));
        EXPECT_GT(Zaehlen(bild.toImage()).deckend.size(), 1);
    }
}

TEST(Bilder, InaktivesBildIstGraviertInGrauUndWeiss) {
    for (const BildName name :
         {BildName::TB_OEFFNEN, BildName::TB_DRUCKEN, BildName::MEMO_SAVE, BildName::MEMO_EXIT}) {
        SCOPED_TRACE(static_cast<int>(name));
        const QImage bild = SldaBildInaktiv(name).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(bild.size(), SldaBildGroesse(name));
        const QSet<QRgb> erwartet = {qRgb(128, 128, 128), qRgb(255, 255, 255)};
        // The sets must be equal, so both colours have to occur and no other solid one may.
        EXPECT_EQ(Zaehlen(bild).deckend, erwartet);
    }
}

TEST(Bilder, RessourcennamenFuehrenZumBild) {
    QSet<QString> gesehen;
    for (const BildName name : AlleBilder()) {
        const QString ressource = SldaBildRessource(name);
        BildName gefunden{};
        // The name is looked up in lower case to show that letter case does not matter.
        ASSERT_TRUE(SldaBildNachRessource(ressource.toLower(), &gefunden))
            << ressource.toStdString();
        // The name "5" is shared by several sizes of the icon. The look-up has to settle on
        // ICON_32, and the check for unique names is skipped.
        if (ressource == QLatin1String("5")) {
            EXPECT_EQ(gefunden, BildName::ICON_32);
            continue;
        }
        EXPECT_EQ(gefunden, name) << ressource.toStdString();
        EXPECT_FALSE(gesehen.contains(ressource)) << ressource.toStdString();
        gesehen.insert(ressource);
    }
    // Starts with a known value to show that a failed look-up leaves the result untouched.
    BildName unbekannt = BildName::MSG_INFO;
    EXPECT_FALSE(SldaBildNachRessource(QStringLiteral("INTRO_START7"), &unbekannt));
    EXPECT_EQ(unbekannt, BildName::MSG_INFO);
}

TEST(Bilder, JederToolbarBefehlHatSeinBild) {
    const struct {
        int befehl;
        BildName bild;
    } faelle[] = {{ID_DATEI_NEU, BildName::TB_NEU},
                  {ID_DATEI_OEFFNEN, BildName::TB_OEFFNEN},
                  {ID_DATEI_SCHLIESSEN, BildName::TB_SCHLIESSEN},
                  {ID_VERWALTUNG_PERSONALDATEN, BildName::TB_PERSONALDATEN},
                  {ID_ERGEBNIS_ANSICHT, BildName::TB_ERGEBNISANSICHT},
                  {ID_DATEI_SEITENANSICHT, BildName::TB_SEITENANSICHT},
                  {ID_DATEI_STEUERKLASSENWAHL, BildName::TB_STEUERKLASSEN},
                  {ID_DIREKT_DRUCKEN, BildName::TB_DRUCKEN},
                  {ID_DATEI_BEENDEN, BildName::TB_BEENDEN}};
    for (const auto& fall : faelle) {
        BildName bild{};
        ASSERT_TRUE(SldaToolbarBild(fall.befehl, &bild)) << fall.befehl;
        EXPECT_EQ(bild, fall.bild) << fall.befehl;
        // The toolbar pictures must share one size.
        EXPECT_EQ(SldaBildGroesse(bild), QSize(26, 26));
    }
    BildName keins{};
    EXPECT_FALSE(SldaToolbarBild(ID_DATEI_SPEICHERN, &keins));
}

TEST(Bilder, MeldungsbildNachSymbolNibble) {
    // Only bits 4 to 7 choose the picture: 0x223 has a 2 there and gives the question, 0x1014 a 1
    // and gives the stop sign. Values without a picture of their own fall back: 0 to the
    // exclamation mark, 5 and F to the stop sign.
    const struct {
        unsigned style;
        BildName bild;
    } faelle[] = {{0x00, BildName::MSG_AUSRUF},  {0x10, BildName::MSG_STOP},
                  {0x20, BildName::MSG_FRAGE},   {0x30, BildName::MSG_AUSRUF},
                  {0x40, BildName::MSG_INFO},    {0x50, BildName::MSG_STOP},
                  {0xF0, BildName::MSG_STOP},    {0x223, BildName::MSG_FRAGE},
                  {0x430, BildName::MSG_AUSRUF}, {0x1014, BildName::MSG_STOP}};
    for (const auto& fall : faelle)
        EXPECT_EQ(SldaMeldungsBild(fall.style), fall.bild) << std::hex << fall.style;
}

// The frames are drawn at x 0, y 61 over the background: they must span its width, stay
// inside it, continue its edges and each show more than the one before.
TEST(Bilder, StartbilderPassenInDenHintergrund) {
    const QImage hintergrund = Bild(BildName::INTRO);
    const BildName bilder[] = {BildName::INTRO_START1, BildName::INTRO_START2,
                               BildName::INTRO_START3, BildName::INTRO_START4,
                               BildName::INTRO_START5, BildName::INTRO_START6};
    // The comparison starts with the bare background cut out where the frames are drawn, so the
    // first frame must already differ from it.
    QImage vorher = hintergrund.copy(0, 61, hintergrund.width(), Bild(bilder[0]).height());
    for (const BildName name : bilder) {
        const QImage bild = Bild(name);
        ASSERT_EQ(bild.size(), SldaBildGroesse(BildName::INTRO_START1));
        ASSERT_EQ(bild.width(), hintergrund.width());
        ASSERT_LE(61 + bild.height(), hintergrund.height());
        for (int y = 0; y < bild.height(); ++y) {
            // The two outermost columns on each side must equal the background in each row, so
            // that no seam shows at the edges.
            for (const int x : {0, 1, bild.width() - 2, bild.width() - 1})
                ASSERT_EQ(bild.pixel(x, y), hintergrund.pixel(x, 61 + y)) << x << "," << y;
        }
        // Images are compared by content, so two equal frames in a row fail.
        EXPECT_NE(bild, vorher);
        vorher = bild;
    }
}

TEST(Bilder, ProgrammsymbolInAllenGroessen) {
    const QList<QSize> groessen = SldaIcon().availableSizes();
    for (const int kante : {16, 32, 48, 64})
        EXPECT_TRUE(groessen.contains(QSize(kante, kante))) << kante;
}

TEST(Bilder, KitKenntDieBilderDerKnoepfe) {
    // The kit finds the pictures by name or number only after this registration, so it has to come
    // first.
    SldaBilderBeimKitAnmelden();
    for (const char* name : {"SAVE", "UNDO", "CUT", "COPY", "PASTE", "DELETE", "EXIT", "MSG_STOP",
                             "MSG_INFO", "1200", "1305", "BITMAP_PAGE1", "BITMAP_PAGE8"})
        EXPECT_FALSE(KitPicture(QString::fromLatin1(name)).isNull()) << name;
    TbRadioBtn knopf;
    EXPECT_EQ(knopf.SendKitMessage(KIT_BM_SETPICTURE, TbRadioBtn::PICTURE_CHECKED, 1300), 1);
    EXPECT_EQ(knopf.SendKitMessage(KIT_BM_SETPICTURE, TbRadioBtn::PICTURE_NORMAL, 1301), 1);
    // The button's size hint must be exactly the picture's size, with no margin added.
    EXPECT_EQ(knopf.sizeHint(), SldaBildGroesse(BildName::BULA_SV));
}

} // namespace
