// Table-driven mapping between JSON objects and plain structures: each field names its member
// by offset and type, so reading and writing follow one description instead of one hand-written
// branch per member. Texts are UTF-8 in JSON and code page 1252 in the structures.
#pragma once

#include <atomic>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

enum class FeldTyp : uint8_t {
    Int8,
    UInt8,
    Int16,
    Int32,
    Double,
    Text,    // zero-terminated code page 1252 field of a fixed width
    Zeichen, // one code page 1252 character held in a char
    Block,   // a nested object described by its own directory
};

class FeldVerzeichnis;

// A directory holds at most kMaxFelder fields; which of them an input named.
constexpr std::size_t kMaxFelder = 128;
using FelderGegeben = std::bitset<kMaxFelder>;

struct FeldInfo {
    std::string_view name;
    FeldTyp typ;
    std::size_t offset;
    int anzahl = 0;          // 0: one value; otherwise the exact length of the JSON array
    std::size_t schritt = 0; // distance of two array elements in bytes
    std::size_t breite = 0;  // texts: width of the field including the terminator
    const FeldVerzeichnis* block = nullptr;
    bool nurAusgabe = false;   // written, but refused as input
    bool pflicht = false;      // must be given in the input
    bool nullAbwesend = false; // a null stands for an absent field
    long long min = 0;         // integer range; min > max means the type's whole range
    long long max = -1;
};

// The fields of one object in output order, with a name index for reading.
class FeldVerzeichnis {
public:
    explicit FeldVerzeichnis(std::span<const FeldInfo> felder);

    std::span<const FeldInfo> Felder() const { return m_felder; }
    // The field most likely named after vorher (null: the first key of an object): the one
    // that followed it in the last input, else the next in output order.
    const FeldInfo* Vermutung(const FeldInfo* vorher) const {
        const std::size_t stelle = vorher ? Index(vorher) + 1 : 0;
        const uint8_t gelernt = m_folgt[stelle].load(std::memory_order_relaxed);
        if (gelernt != 0)
            return &m_felder[gelernt - 1];
        return stelle < m_felder.size() ? &m_felder[stelle] : nullptr;
    }
    // The field named name, vorher the one found last in the same object. Inputs mostly name
    // the fields in the same order line after line, often by the very view of the guessed name.
    const FeldInfo* Suchen(std::string_view name, const FeldInfo* vorher = nullptr) const {
        const FeldInfo* vermutet = Vermutung(vorher);
        if (vermutet && (vermutet->name.data() == name.data() || vermutet->name == name))
            return vermutet;
        const FeldInfo* feld = NachName(name);
        if (feld)
            Lernen(vorher, feld);
        return feld;
    }
    bool HatPflichtfelder() const { return m_hatPflichtfelder; }
    // The key of field i as written: the separator before it (none for the first), the name
    // and the colon. Readable up to the next multiple of kSchluesselBlock bytes, so it can be
    // copied in whole blocks.
    static constexpr std::size_t kSchluesselBlock = 16;
    std::string_view Schluessel(std::size_t i) const {
        return std::string_view(m_schluesselText)
            .substr(m_schluessel[i].anfang, m_schluessel[i].laenge);
    }

private:
    std::size_t Index(const FeldInfo* feld) const {
        return static_cast<std::size_t>(feld - m_felder.data());
    }
    const FeldInfo* NachName(std::string_view name) const;
    void Lernen(const FeldInfo* vorher, const FeldInfo* feld) const;

    std::span<const FeldInfo> m_felder;
    bool m_hatPflichtfelder = false;
    // Open addressing by a hash of the name: field index + 1, 0 for a free slot.
    std::vector<uint8_t> m_nachName;
    // For the start of an object (0) and after each field (its index + 1): the index + 1 of the
    // field that followed it last, 0 while unknown. Shared by the threads of a batch, written
    // only when the order changes, so lines in a steady order only read it.
    std::unique_ptr<std::atomic<uint8_t>[]> m_folgt;
    struct Stelle {
        std::size_t anfang, laenge;
    };
    std::vector<Stelle> m_schluessel;
    std::string m_schluesselText; // each key padded to whole blocks

    friend void ObjektSchreiben(const FeldVerzeichnis&, const void*, std::string&);
    // The most bytes an object of this directory takes as written; 0 until the first.
    mutable std::atomic<std::size_t> m_ausgabePlatz{0};
};

template <class T> constexpr FeldTyp FeldTypVon() {
    if constexpr (std::is_same_v<T, int8_t>)
        return FeldTyp::Int8;
    else if constexpr (std::is_same_v<T, uint8_t>)
        return FeldTyp::UInt8;
    else if constexpr (std::is_same_v<T, int16_t>)
        return FeldTyp::Int16;
    else if constexpr (std::is_same_v<T, int32_t>)
        return FeldTyp::Int32;
    else if constexpr (std::is_same_v<T, char>)
        return FeldTyp::Zeichen;
    else {
        static_assert(std::is_same_v<T, double>, "no JSON mapping for this member type");
        return FeldTyp::Double;
    }
}

// A scalar member, an array member, a text member (width = bytes used of the slot, terminator
// included), an array of texts, and a nested block.
#define SLDA_FELD(S, m)                                                                            \
    FeldInfo {                                                                                     \
#m, FeldTypVon < decltype(S::m)>(), offsetof(S, m)                                         \
    }
// A scalar under a JSON name of its own; m may reach into a nested member ("mann.dEinkommen").
#define SLDA_BENANNT(name, S, m)                                                                   \
    FeldInfo {                                                                                     \
        name, FeldTypVon<decltype(std::declval<S&>().m)>(), offsetof(S, m)                         \
    }
#define SLDA_REIHE(S, m)                                                                           \
    FeldInfo {                                                                                     \
#m, FeldTypVon < std::remove_extent_t < decltype(S::m)>>(), offsetof(S, m),                \
            static_cast < int>(std::extent_v <decltype(S::m)>),                                    \
            sizeof(std::remove_extent_t <decltype(S::m)>)                                          \
    }
#define SLDA_TEXT(S, m, breite)                                                                    \
    FeldInfo {                                                                                     \
#m, FeldTyp::Text, offsetof(S, m), 0, 0, static_cast < std::size_t>(breite)                \
    }
#define SLDA_TEXTREIHE(S, m, breite)                                                               \
    FeldInfo {                                                                                     \
#m, FeldTyp::Text, offsetof(S, m), static_cast < int>(std::extent_v <decltype(S::m)>),     \
            sizeof(std::remove_extent_t <decltype(S::m)>), static_cast < std::size_t>(breite)      \
    }
#define SLDA_BLOCK(S, m, verzeichnis)                                                              \
    FeldInfo {                                                                                     \
#m, FeldTyp::Block, offsetof(S, m), 0, 0, 0, &verzeichnis                                  \
    }

// Reads the JSON text of one object into ziel: the members it names are filled, the others
// keep their values. Parses as it reads (no document tree), since batches of full records are
// read at high rates. Returns false with fehler set to "invalid JSON", "invalid JSON: zero byte
// at offset <n>", "expected a JSON object" or "field <path>: <reason>" for an unknown field
// (its name cut to 64 characters and "…"), a wrong type, a value out of range, an
// array of the wrong length, a text code page 1252 cannot hold or a text too long, and for a
// missing required field. gegeben, when given, receives for each field of the directory
// whether the input named it (a null counts as absent where the field allows it).
bool JsonLesen(std::string_view text, const FeldVerzeichnis& verzeichnis, void* ziel,
               std::string& fehler, FelderGegeben* gegeben = nullptr);

// Appends the JSON object of all fields of quelle in directory order.
void ObjektSchreiben(const FeldVerzeichnis& verzeichnis, const void* quelle, std::string& out);

// JSON text pieces. A number within kPfennigToleranz of a whole Pfennig is written as that
// amount, with at most two decimals (the engine rounds amounts to the Pfennig, and 39.73 reads
// better than the 39.730000000000004 the arithmetic left); any other number is the shortest
// text that reads back to the same double. Both get ".0" when they would otherwise read as an
// integer; infinities and NaN have no JSON form and are written as null.
constexpr double kPfennigToleranz = 1e-9;
void JsonZahl(std::string& out, double wert);
void JsonGanzzahl(std::string& out, long long wert);
void JsonText(std::string& out, std::string_view utf8);
// "name": (the caller writes the separators between members)
void JsonSchluessel(std::string& out, std::string_view name);

// Writes one JSON object member by member: Feld writes the separator and the key and returns
// the text to which the caller appends the value.
class JsonObjektSchreiber {
public:
    explicit JsonObjektSchreiber(std::string& out) : m_out(out) { m_out += '{'; }
    std::string& Feld(std::string_view name);
    void Ende() { m_out += '}'; }

private:
    std::string& m_out;
    bool m_erstes = true;
};
