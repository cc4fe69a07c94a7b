/*
 * Keeps one table row per picture, with its resource name, logical size and drawing function, and
 * paints the picture anew whenever it is asked for. EintragVon picks the row by enum value,
 * Zeichnen runs its drawing function on a scaled image, and Graviert derives the disabled face
 * from that finished image. Searches by resource name or command number go through the same table.
 * The results are QPixmaps, which Qt allows only while a QGuiApplication exists.
 * SldaBilderBeimKitAnmelden hands finished pictures to the control kit under their resource names.
 */
#include "resources/pictures/bilder.h"

#include "platform/kit/kit.h"
#include "resources/befehle.h"
#include "resources/pictures/teile.h"
#include "resources/pictures/zeichnen.h"

#include <QGuiApplication>
#include <QImage>

#include <array>

namespace {

using Zeichner = void (*)(QPainter&);

// One picture of the table. The drawing function works in logical coordinates from 0 to breite and
// hoehe, whatever the device pixel ratio.
struct Eintrag {
    // Repeats the row's index, so that a search through the table can return the name.
    BildName name;
    // Unique except for the four icon rows, which share "5".
    const char* ressource;
    int breite;
    int hoehe;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    Zeichner zeichnen;
};

using namespace bild;

constexpr int T = TOOLBAR_GROESSE;
constexpr int M = MEMO_GROESSE;

// The toolbar picture of a command (resource name "TB_" and the number).
template <unsigned befehl> void Toolbar(QPainter& p) {
    // The number is a template argument because a Zeichner takes the painter only; each command
    // thus gets a function of its own to put in the table.
    ZeichneToolbar(p, befehl);
}

// In the order of BildName.
const std::array<Eintrag, BILD_ANZAHL> kBilder = {{
    {BildName::MSG_STOP, "MSG_STOP", SCHILD_BREITE, SCHILD_HOEHE,
     [](QPainter& p) { ZeichneSchild(p, Schild::STOP); }},
    {BildName::MSG_FRAGE, "MSG_FRAGE", SCHILD_BREITE, SCHILD_HOEHE,
     [](QPainter& p) { ZeichneSchild(p, Schild::FRAGE); }},
    {BildName::MSG_AUSRUF, "MSG_AUSRUF", SCHILD_BREITE, SCHILD_HOEHE,
     [](QPainter& p) { ZeichneSchild(p, Schild::AUSRUF); }},
    {BildName::MSG_INFO, "MSG_INFO", SCHILD_BREITE, SCHILD_HOEHE,
     [](QPainter& p) { ZeichneSchild(p, Schild::INFO); }},

    {BildName::INTRO, "INTRO", INTRO_BREITE, INTRO_HOEHE, [](QPainter& p) { ZeichneIntro(p); }},
    {BildName::INTRO_START1, "INTRO_START1", INTRO_BREITE, INTRO_BAND_HOEHE,
     [](QPainter& p) { ZeichneIntroBild(p, 1); }},
    {BildName::INTRO_START2, "INTRO_START2", INTRO_BREITE, INTRO_BAND_HOEHE,
     [](QPainter& p) { ZeichneIntroBild(p, 2); }},
    {BildName::INTRO_START3, "INTRO_START3", INTRO_BREITE, INTRO_BAND_HOEHE,
     [](QPainter& p) { ZeichneIntroBild(p, 3); }},
    {BildName::INTRO_START4, "INTRO_START4", INTRO_BREITE, INTRO_BAND_HOEHE,
     [](QPainter& p) { ZeichneIntroBild(p, 4); }},
    {BildName::INTRO_START5, "INTRO_START5", INTRO_BREITE, INTRO_BAND_HOEHE,
     [](QPainter& p) { ZeichneIntroBild(p, 5); }},
    {BildName::INTRO_START6, "INTRO_START6", INTRO_BREITE, INTRO_BAND_HOEHE,
     [](QPainter& p) { ZeichneIntroBild(p, 6); }},

    {BildName::TB_NEU, "TB_32773", T, T, Toolbar<ID_DATEI_NEU>},
    {BildName::TB_OEFFNEN, "TB_32774", T, T, Toolbar<ID_DATEI_OEFFNEN>},
    {BildName::TB_SCHLIESSEN, "TB_32776", T, T, Toolbar<ID_DATEI_SCHLIESSEN>},
    {BildName::TB_PERSONALDATEN, "TB_32790", T, T, Toolbar<ID_VERWALTUNG_PERSONALDATEN>},
    {BildName::TB_ERGEBNISANSICHT, "TB_33065", T, T, Toolbar<ID_ERGEBNIS_ANSICHT>},
    {BildName::TB_SEITENANSICHT, "TB_32803", T, T, Toolbar<ID_DATEI_SEITENANSICHT>},
    {BildName::TB_STEUERKLASSEN, "TB_32784", T, T, Toolbar<ID_DATEI_STEUERKLASSENWAHL>},
    {BildName::TB_DRUCKEN, "TB_32819", T, T, Toolbar<ID_DIREKT_DRUCKEN>},
    {BildName::TB_BEENDEN, "TB_32818", T, T, Toolbar<ID_DATEI_BEENDEN>},

    {BildName::MEMO_SAVE, "SAVE", M, M, [](QPainter& p) { ZeichneMemo(p, MemoKnopf::SAVE); }},
    {BildName::MEMO_UNDO, "UNDO", M, M, [](QPainter& p) { ZeichneMemo(p, MemoKnopf::UNDO); }},
    {BildName::MEMO_CUT, "CUT", M, M, [](QPainter& p) { ZeichneMemo(p, MemoKnopf::CUT); }},
    {BildName::MEMO_COPY, "COPY", M, M, [](QPainter& p) { ZeichneMemo(p, MemoKnopf::COPY); }},
    {BildName::MEMO_PASTE, "PASTE", M, M, [](QPainter& p) { ZeichneMemo(p, MemoKnopf::PASTE); }},
    {BildName::MEMO_DELETE, "DELETE", M, M, [](QPainter& p) { ZeichneMemo(p, MemoKnopf::DELETE); }},
    {BildName::MEMO_EXIT, "EXIT", M, M, [](QPainter& p) { ZeichneMemo(p, MemoKnopf::EXIT); }},

    {BildName::BULA_SV_GROSS_AKTIV, "1200", BULA_BREITE_GROSS, BULA_HOEHE_GROSS,
     [](QPainter& p) { ZeichneBula(p, BulaSeite::SV, true, true); }},
    {BildName::BULA_SV_GROSS, "1201", BULA_BREITE_GROSS, BULA_HOEHE_GROSS,
     [](QPainter& p) { ZeichneBula(p, BulaSeite::SV, false, true); }},
    {BildName::BULA_PAUSCH_GROSS_AKTIV, "1202", BULA_BREITE_GROSS, BULA_HOEHE_GROSS,
     [](QPainter& p) { ZeichneBula(p, BulaSeite::PAUSCHAL, true, true); }},
    {BildName::BULA_PAUSCH_GROSS, "1203", BULA_BREITE_GROSS, BULA_HOEHE_GROSS,
     [](QPainter& p) { ZeichneBula(p, BulaSeite::PAUSCHAL, false, true); }},
    {BildName::BULA_KIRCHE_GROSS_AKTIV, "1204", BULA_BREITE_GROSS, BULA_HOEHE_GROSS,
     [](QPainter& p) { ZeichneBula(p, BulaSeite::KIRCHE, true, true); }},
    {BildName::BULA_KIRCHE_GROSS, "1205", BULA_BREITE_GROSS, BULA_HOEHE_GROSS,
     [](QPainter& p) { ZeichneBula(p, BulaSeite::KIRCHE, false, true); }},
    {BildName::BULA_SV_AKTIV, "1300", BULA_BREITE, BULA_HOEHE,
     [](QPainter& p) { ZeichneBula(p, BulaSeite::SV, true, false); }},
    {BildName::BULA_SV, "1301", BULA_BREITE, BULA_HOEHE,
     [](QPainter& p) { ZeichneBula(p, BulaSeite::SV, false, false); }},
    {BildName::BULA_PAUSCH_AKTIV, "1302", BULA_BREITE, BULA_HOEHE,
     [](QPainter& p) { ZeichneBula(p, BulaSeite::PAUSCHAL, true, false); }},
    {BildName::BULA_PAUSCH, "1303", BULA_BREITE, BULA_HOEHE,
     [](QPainter& p) { ZeichneBula(p, BulaSeite::PAUSCHAL, false, false); }},
    {BildName::BULA_KIRCHE_AKTIV, "1304", BULA_BREITE, BULA_HOEHE,
     [](QPainter& p) { ZeichneBula(p, BulaSeite::KIRCHE, true, false); }},
    {BildName::BULA_KIRCHE, "1305", BULA_BREITE, BULA_HOEHE,
     [](QPainter& p) { ZeichneBula(p, BulaSeite::KIRCHE, false, false); }},

    {BildName::EZ_PAGE1, "BITMAP_PAGE1", EZ_BREITE, EZ_HOEHE,
     [](QPainter& p) { ZeichneEzSeite(p, EzSeite::ART); }},
    {BildName::EZ_PAGE2, "BITMAP_PAGE2", EZ_BREITE, EZ_HOEHE,
     [](QPainter& p) { ZeichneEzSeite(p, EzSeite::BETRAG); }},
    {BildName::EZ_PAGE4, "BITMAP_PAGE4", EZ_BREITE, EZ_HOEHE,
     [](QPainter& p) { ZeichneEzSeite(p, EzSeite::TAGE); }},
    {BildName::EZ_PAGE5, "BITMAP_PAGE5", EZ_BREITE, EZ_HOEHE,
     [](QPainter& p) { ZeichneEzSeite(p, EzSeite::ENTGELT); }},
    {BildName::EZ_PAGE7, "BITMAP_PAGE7", EZ_BREITE, EZ_HOEHE,
     [](QPainter& p) { ZeichneEzSeite(p, EzSeite::VORJAHR_TAGE); }},
    {BildName::EZ_PAGE8, "BITMAP_PAGE8", EZ_BREITE, EZ_HOEHE,
     [](QPainter& p) { ZeichneEzSeite(p, EzSeite::VORJAHR_ENTGELT); }},

    {BildName::ICON_16, "5", 16, 16, [](QPainter& p) { ZeichneIcon(p, 16); }},
    {BildName::ICON_32, "5", 32, 32, [](QPainter& p) { ZeichneIcon(p, 32); }},
    {BildName::ICON_48, "5", 48, 48, [](QPainter& p) { ZeichneIcon(p, 48); }},
    {BildName::ICON_64, "5", 64, 64, [](QPainter& p) { ZeichneIcon(p, 64); }},
}};

// The enum value is the index, with no search and no range check. A new BildName therefore needs
// its row at the same position: a misplaced row yields another picture, and a missing one leaves a
// zero-filled row at the end with a null drawing function.
const Eintrag& EintragVon(BildName name) {
    return kBilder[static_cast<std::size_t>(name)];
}

QImage Zeichnen(const Eintrag& eintrag, qreal ratio) {
    // A ratio of zero or less counts as 1, so the image never gets an empty size from it.
    const qreal r = ratio > 0 ? ratio : 1;
    // Device pixels: a 16 x 16 icon at ratio 1.5 becomes 24 x 24.
    QImage bild(qRound(eintrag.breite * r), qRound(eintrag.hoehe * r),
                QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, and the parts a drawing leaves out must stay
    // see-through.
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    // Smoothing is off for shapes and text, so one-pixel lines keep hard edges. Graviert also
    // benefits, as it sorts pixels by a sharp limit.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    // Lets the drawing functions keep their logical coordinates at any ratio.
    p.scale(r, r);
    eintrag.zeichnen(p);
    p.end();
    // Set only after painting: QPainter applies an image's own ratio by itself, which together
    // with the scale above would enlarge the drawing twice.
    bild.setDevicePixelRatio(r);
    return bild;
}

// A pixel that forms the engraved shape: visible and darker than the button face.
bool Praegend(QRgb farbe) {
    // At least half opaque and darker than grey 160: a grey of 128 is engraved, a light grey of
    // 192 or a white pixel is dropped.
    return qAlpha(farbe) >= 128 && qGray(farbe) < 160;
}

// The disabled face of the standard buttons: the dark parts in grey with a white shadow
// one pixel below right.
QImage Graviert(const QImage& vorlage) {
    QImage bild(vorlage.size(), QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    // One logical pixel in device pixels: 2 at ratio 2. The minimum of 1 keeps the shadow visible
    // at small ratios.
    const int versatz = qMax(1, qRound(vorlage.devicePixelRatio()));
    for (int y = 0; y < vorlage.height(); ++y) {
        for (int x = 0; x < vorlage.width(); ++x) {
            // Light and see-through pixels stay transparent, so the button face shows through
            // them.
            if (!Praegend(vorlage.pixel(x, y)))
                continue;
            bild.setPixel(x, y, GRAU.rgb());
            const int sx = x + versatz;
            const int sy = y + versatz;
            // The bounds are tested first because pixel() must not be called outside the image.
            // White goes only where the source has no engraved pixel, so inside a solid dark area
            // no shadow appears, just along its lower right edges.
            if (sx < bild.width() && sy < bild.height() && !Praegend(vorlage.pixel(sx, sy)))
                bild.setPixel(sx, sy, WEISS.rgb());
        }
    }
    // Without the ratio, the disabled face would paint larger than the normal one on a
    // high-resolution screen.
    bild.setDevicePixelRatio(vorlage.devicePixelRatio());
    return bild;
}

} // namespace

QPixmap SldaBild(BildName name, qreal devicePixelRatio) {
    return QPixmap::fromImage(Zeichnen(EintragVon(name), devicePixelRatio));
}

QPixmap SldaBildInaktiv(BildName name, qreal devicePixelRatio) {
    return QPixmap::fromImage(Graviert(Zeichnen(EintragVon(name), devicePixelRatio)));
}

QIcon SldaBildIcon(BildName name) {
    QIcon icon;
    // Both faces are drawn for each ratio instead of being enlarged, so the icon has a sharp
    // picture for either kind of screen.
    for (const qreal ratio : {1.0, 2.0}) {
        icon.addPixmap(SldaBild(name, ratio), QIcon::Normal);
        icon.addPixmap(SldaBildInaktiv(name, ratio), QIcon::Disabled);
    }
    return icon;
}

QSize SldaBildGroesse(BildName name) {
    // Reads the size from the table; nothing is painted for it.
    const Eintrag& eintrag = EintragVon(name);
    return QSize(eintrag.breite, eintrag.hoehe);
}

QString SldaBildRessource(BildName name) {
    // Not reversible for the icons: all four give "5", which SldaBildNachRessource turns back into
    // ICON_32.
    return QString::fromLatin1(EintragVon(name).ressource);
}

bool SldaBildNachRessource(const QString& resourceName, BildName* name) {
    // The first match wins. For "5" that is the ICON_16 row, as it comes first of the four.
    for (const Eintrag& eintrag : kBilder) {
        if (resourceName.compare(QLatin1String(eintrag.ressource), Qt::CaseInsensitive) == 0) {
            // The icon's sizes share one name; the name stands for the one the program shows.
            *name = eintrag.name == BildName::ICON_16 ? BildName::ICON_32 : eintrag.name;
            return true;
        }
    }
    // Without a match *name keeps its old value, so callers must look at the result before using
    // it.
    return false;
}

bool SldaToolbarBild(int command, BildName* name) {
    // Command 32773 becomes "TB_32773" and finds TB_NEU; 32777 has no row and gives false.
    return SldaBildNachRessource(QStringLiteral("TB_%1").arg(command), name);
}

BildName SldaMeldungsBild(unsigned style) {
    // Only bits 4 to 7 choose the picture, so button bits do not matter: style 0x24 is masked to
    // 0x20 and gives the question.
    switch (style & 0xF0u) {
    case 0x00u:
    case 0x30u:
        return BildName::MSG_AUSRUF;
    case 0x20u:
        return BildName::MSG_FRAGE;
    case 0x40u:
        return BildName::MSG_INFO;
    default:
        return BildName::MSG_STOP;
    }
}

QIcon SldaIcon() {
    QIcon icon;
    for (const BildName name :
         {BildName::ICON_16, BildName::ICON_32, BildName::ICON_48, BildName::ICON_64}) {
        // Each size is a drawing of its own, added at ratio 1, so QIcon can choose the one that
        // suits the place instead of scaling a single picture.
        icon.addPixmap(SldaBild(name, 1));
    }
    return icon;
}

void SldaBilderBeimKitAnmelden() {
    // The pictures are drawn once for the ratio found at this moment; a later change of screen
    // does not reach the registered ones.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1;
    for (const Eintrag& eintrag : kBilder) {
        const QString ressource = QString::fromLatin1(eintrag.ressource);
        // Toolbar pictures are not registered with the kit, nor are the icons, whose four sizes
        // would all claim the name "5". The remaining rows are registered, the splash screen's
        // included.
        if (ressource.startsWith(QLatin1String("TB_")) || ressource == QLatin1String("5"))
            continue;
        KitRegisterPicture(ressource, SldaBild(eintrag.name, ratio));
    }
}
