#include "tools/slda-calc/calc_record.h"

#include <type_traits>

namespace {

// The fields of one structure of the record, made from the structure's field list.
template <class S> struct RecordJson;
// The directory of a block, for the field that nests it.
template <class S> const FeldVerzeichnis kBlockVerzeichnis{RecordJson<S>::felder};

// How many bytes of a text field the exchange form uses, terminator included; 0: all of them.
template <class S> constexpr std::size_t kTextBreite = 0;
// The list texts leave the second halves of their slots to the several gross pays.
template <> constexpr std::size_t kTextBreite<ListenBlock> = LISTEN_TEXT_MAX + 1;

template <class S, class T> constexpr FeldInfo JsonFeld(std::string_view name, std::size_t offset) {
    using Element = std::remove_all_extents_t<T>;
    FeldInfo feld{name, FeldTyp::Block, offset};
    if constexpr (std::is_class_v<T>) {
        feld.block = &kBlockVerzeichnis<T>;
        return feld;
    } else if constexpr (std::is_same_v<Element, char>) {
        // A text, or an array of texts.
        using Text = std::conditional_t<std::rank_v<T> == 2, std::remove_extent_t<T>, T>;
        feld.typ = FeldTyp::Text;
        feld.breite = kTextBreite<S> != 0 ? kTextBreite<S> : sizeof(Text);
        if constexpr (std::rank_v<T> == 2) {
            feld.anzahl = static_cast<int>(std::extent_v<T>);
            feld.schritt = sizeof(Text);
        }
        return feld;
    } else {
        feld.typ = FeldTypVon<Element>();
        if constexpr (std::is_array_v<T>) {
            feld.anzahl = static_cast<int>(std::extent_v<T>);
            feld.schritt = sizeof(Element);
        }
        return feld;
    }
}

constexpr FeldInfo NurAusgabe(FeldInfo feld) {
    feld.nurAusgabe = true;
    return feld;
}

// One entry of a directory by the field's role: the stored copy of the one-off payment is not
// exchanged, and the statement totals are written only.
#define SLDA_JSON_EINGABE(feld) feld,
#define SLDA_JSON_ERGEBNIS(feld) feld,
#define SLDA_JSON_AUSGABE(feld) NurAusgabe(feld),
#define SLDA_JSON_INTERN(feld)
#define SLDA_JSON_FELD(typ, name, rolle)                                                           \
    SLDA_JSON_##rolle((JsonFeld<S, decltype(S::name)>(#name, offsetof(S, name))))

#define SLDA_RECORD_JSON(Struktur, FELDER)                                                         \
    template <> struct RecordJson<Struktur> {                                                      \
        using S = Struktur;                                                                        \
        static constexpr FeldInfo felder[] = {FELDER(SLDA_JSON_FELD)};                             \
    };

SLDA_RECORD_JSON(EinmalZahlung, SLDA_EZ_FELDER)
SLDA_RECORD_JSON(VWLDaten, SLDA_VWL_FELDER)
SLDA_RECORD_JSON(ListenBlock, SLDA_LISTEN_FELDER)
SLDA_RECORD_JSON(DienstwagenDaten, SLDA_DIENSTWAGEN_FELDER)
SLDA_RECORD_JSON(DirektversicherungDaten, SLDA_DIREKTVERSICHERUNG_FELDER)
SLDA_RECORD_JSON(FahrgeldDaten, SLDA_FAHRGELD_FELDER)
SLDA_RECORD_JSON(MehrereBruttosDaten, SLDA_MEHRERE_BRUTTOS_FELDER)
SLDA_RECORD_JSON(Berechnung, SLDA_BERECHNUNG_FELDER)

} // namespace

const FeldVerzeichnis kRecordVerzeichnis{RecordJson<Berechnung>::felder};

void RecordAlsJson(const Berechnung& b, std::string& out) {
    ObjektSchreiben(kRecordVerzeichnis, &b, out);
}
