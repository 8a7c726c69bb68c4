/*
 * Holds the fixed vocabulary by which an export's column headers are recognised, and hands it out
 * as read-only views. The main table pairs a spelling with a column kind and a language; four
 * shorter lists refine it, two for the words around a hole's number and two for handicap words
 * that need a closer look. The tables are compile-time constants with static storage, so the spans
 * and the string views in them stay valid for the whole program and need no set-up call. Matching
 * is left to the callers.
 */
#include "cards/HeaderWords.h"

#include <array>

namespace holecraft {

namespace {

using Kind = ColumnMeaning::Kind;

// One table for every language, so that a word added for one is found by every reader.
constexpr HeaderWord Words[] = {
    // A Handicap Index, or a course or playing handicap (CourseHandicapWords).
    {Kind::Handicap, "en", "Handicap"},
    {Kind::Handicap, "en", "HCP"},
    {Kind::Handicap, "en", "Handicap Index"},
    {Kind::Handicap, "en", "HI"},
    {Kind::Handicap, "en", "Hdcp"},
    {Kind::Handicap, "en", "HCPI"},
    {Kind::Handicap, "en", "Playing Handicap"},
    {Kind::Handicap, "en", "Course Handicap"},
    {Kind::Handicap, "de", "Vorgabe"},
    {Kind::Handicap, "de", "Stammvorgabe"},
    {Kind::Handicap, "de", "Handicap-Index"},
    {Kind::Handicap, "de", "Spielvorgabe"},
    {Kind::Handicap, "fr", "Index"},
    {Kind::Handicap, "fr", "Index WHS"},
    {Kind::Handicap, "fr", "Handicap de jeu"},
    {Kind::Handicap, "fr", "Index de jeu"},
    {Kind::Handicap, "es", "Hándicap"},
    {Kind::Handicap, "es", "Hándicap de juego"},
    {Kind::Handicap, "es", "Handicap de juego"},
    {Kind::Handicap, "it", "Handicap di gioco"},
    {Kind::Handicap, "it", "Indice"},
    {Kind::Handicap, "nl", "Handicap-index"},
    {Kind::Handicap, "nl", "Speelhandicap"},
    {Kind::Handicap, "nl", "Baanhandicap"},
    {Kind::Handicap, "sv", "Exakt hcp"},
    {Kind::Handicap, "sv", "Spelhandicap"},
    {Kind::Handicap, "sv", "Banhandicap"},
    // The day the round was played.
    {Kind::Date, "en", "Date"},
    {Kind::Date, "en", "Date Played"},
    {Kind::Date, "en", "Played Date"},
    {Kind::Date, "en", "Round Date"},
    {Kind::Date, "de", "Datum"},
    {Kind::Date, "de", "Spieldatum"},
    {Kind::Date, "fr", "Date de la partie"},
    {Kind::Date, "es", "Fecha"},
    {Kind::Date, "it", "Data"},
    {Kind::Date, "nl", "Speeldatum"},
    {Kind::Date, "sv", "Speldatum"},
    // Who played it.
    {Kind::Player, "en", "Player"},
    {Kind::Player, "en", "Player Name"},
    {Kind::Player, "en", "Player ID"},
    {Kind::Player, "en", "Name"},
    {Kind::Player, "en", "Golfer"},
    {Kind::Player, "en", "Member"},
    {Kind::Player, "en", "Member Name"},
    {Kind::Player, "en", "Member ID"},
    {Kind::Player, "de", "Spieler"},
    {Kind::Player, "de", "Spielerin"},
    {Kind::Player, "de", "Mitglied"},
    {Kind::Player, "fr", "Joueur"},
    {Kind::Player, "fr", "Joueuse"},
    {Kind::Player, "fr", "Nom"},
    {Kind::Player, "fr", "Membre"},
    {Kind::Player, "es", "Jugador"},
    {Kind::Player, "es", "Jugadora"},
    {Kind::Player, "es", "Nombre"},
    {Kind::Player, "es", "Socio"},
    {Kind::Player, "it", "Giocatore"},
    {Kind::Player, "it", "Giocatrice"},
    {Kind::Player, "it", "Nome"},
    {Kind::Player, "it", "Socio"},
    {Kind::Player, "nl", "Speler"},
    {Kind::Player, "nl", "Naam"},
    {Kind::Player, "nl", "Lid"},
    {Kind::Player, "sv", "Spelare"},
    {Kind::Player, "sv", "Namn"},
    {Kind::Player, "sv", "Medlem"},
    // The course.
    {Kind::Course, "en", "Course"},
    {Kind::Course, "en", "Course Name"},
    {Kind::Course, "de", "Platz"},
    {Kind::Course, "de", "Golfplatz"},
    {Kind::Course, "fr", "Parcours"},
    {Kind::Course, "es", "Campo"},
    {Kind::Course, "es", "Recorrido"},
    {Kind::Course, "it", "Percorso"},
    {Kind::Course, "nl", "Baan"},
    {Kind::Course, "sv", "Bana"},
    // The tee.
    {Kind::Tee, "en", "Tee"},
    {Kind::Tee, "en", "Tees"},
    {Kind::Tee, "en", "Tee Box"},
    {Kind::Tee, "de", "Abschlag"},
    {Kind::Tee, "fr", "Départ"},
    {Kind::Tee, "fr", "Repère"},
    {Kind::Tee, "es", "Salida"},
    {Kind::Tee, "es", "Barras"},
    {Kind::Tee, "it", "Partenza"},
    {Kind::Tee, "nl", "Afslag"},
    {Kind::Tee, "sv", "Utslag"},
    // The gender, which has groups of its own.
    {Kind::Gender, "en", "Gender"},
    {Kind::Gender, "en", "Sex"},
    {Kind::Gender, "de", "Geschlecht"},
    {Kind::Gender, "fr", "Sexe"},
    {Kind::Gender, "fr", "Genre"},
    {Kind::Gender, "es", "Sexo"},
    {Kind::Gender, "es", "Género"},
    {Kind::Gender, "it", "Sesso"},
    {Kind::Gender, "it", "Genere"},
    {Kind::Gender, "nl", "Geslacht"},
    {Kind::Gender, "sv", "Kön"},
    // Where an export gives a row a hole: the hole's number, its strokes, which round.
    {Kind::HoleNumber, "en", "Hole"},
    {Kind::HoleNumber, "en", "Hole Number"},
    {Kind::HoleNumber, "en", "Hole No"},
    {Kind::HoleNumber, "en", "Hole Nr"},
    {Kind::HoleNumber, "de", "Loch"},
    {Kind::HoleNumber, "de", "Bahn"},
    {Kind::HoleNumber, "fr", "Trou"},
    {Kind::HoleNumber, "es", "Hoyo"},
    {Kind::HoleNumber, "it", "Buca"},
    {Kind::HoleNumber, "sv", "Hål"},
    {Kind::Strokes, "en", "Strokes"},
    {Kind::Strokes, "en", "Score"},
    {Kind::Strokes, "en", "Gross"},
    {Kind::Strokes, "en", "Gross Score"},
    {Kind::Strokes, "en", "Gross Strokes"},
    {Kind::Strokes, "de", "Schläge"},
    {Kind::Strokes, "de", "Brutto"},
    {Kind::Strokes, "fr", "Coups"},
    {Kind::Strokes, "fr", "Brut"},
    {Kind::Strokes, "es", "Golpes"},
    {Kind::Strokes, "es", "Bruto"},
    {Kind::Strokes, "it", "Colpi"},
    {Kind::Strokes, "it", "Lordo"},
    {Kind::Strokes, "nl", "Slagen"},
    {Kind::Strokes, "sv", "Slag"},
    {Kind::RoundKey, "en", "Round"},
    {Kind::RoundKey, "en", "Round ID"},
    {Kind::RoundKey, "en", "Round No"},
    {Kind::RoundKey, "en", "Round Number"},
    {Kind::RoundKey, "en", "Card"},
    {Kind::RoundKey, "en", "Card ID"},
    {Kind::RoundKey, "en", "Card No"},
    {Kind::RoundKey, "en", "Scorecard"},
    {Kind::RoundKey, "en", "Scorecard ID"},
    {Kind::RoundKey, "de", "Runde"},
    {Kind::RoundKey, "de", "Scorekarte"},
    {Kind::RoundKey, "fr", "Partie"},
    {Kind::RoundKey, "fr", "Carte"},
    {Kind::RoundKey, "es", "Ronda"},
    {Kind::RoundKey, "es", "Vuelta"},
    {Kind::RoundKey, "es", "Tarjeta"},
    {Kind::RoundKey, "it", "Giro"},
    {Kind::RoundKey, "nl", "Ronde"},
    {Kind::RoundKey, "nl", "Scorekaart"},
    {Kind::RoundKey, "sv", "Rond"},
    {Kind::RoundKey, "sv", "Scorekort"},
    // A hole's par, in a column of them; the same word in every language read.
    {Kind::Par, "en", "Par"},
    // A row a shot, which holds no card.
    {Kind::Shot, "en", "Shot"},
    {Kind::Shot, "en", "Shot Number"},
    {Kind::Shot, "en", "Shot No"},
    {Kind::Shot, "en", "Stroke Number"},
    {Kind::Shot, "en", "Stroke No"},
    {Kind::Shot, "en", "Club"},
};

// Lower case, unlike the main table, so a heading has to be folded before a plain comparison:
// "Loch" and "loch" differ as bytes. The single letter "h" has no row in the main table, so alone
// it does not name a column of hole numbers there. It stands last, after the longer words that
// begin with it, which matters to a search that takes the first prefix that fits.
constexpr std::string_view Holes[] = {"hole", "loch", "bahn", "trou", "hoyo", "buca", "hål", "h"};
// Also lower case, and narrower than the Strokes kind of the main table: "Brutto", "Brut", "Bruto"
// and "Lordo" name a column of strokes there but are not among the words here. "slagen" comes
// before "slag", its own beginning, so a prefix search in this order meets the longer word first.
constexpr std::string_view Strokes[] = {"strokes", "score", "gross",  "schläge", "coups",
                                        "golpes",  "colpi", "slagen", "slag"};
// Spelled as in the main table, where each of these twelve is a Handicap word too. A name added
// here alone would not be found as a handicap there, so the two have to be changed together.
// Spanish is listed with and without the accent, since the two differ as bytes.
constexpr std::string_view CourseHandicaps[] = {
    "Playing Handicap", "Course Handicap",   "Spielvorgabe",      "Handicap de jeu",
    "Index de jeu",     "Hándicap de juego", "Handicap de juego", "Handicap di gioco",
    "Speelhandicap",    "Baanhandicap",      "Spelhandicap",      "Banhandicap"};

// Both are Handicap words in the main table, one French and one Italian, so that table alone takes
// such a column for a player's handicap; a reader of rows a hole has to ask this list as well.
// Longer forms such as "Index WHS" are left out and stay handicaps.
constexpr std::string_view HoleIndexes[] = {"Index", "Indice"};

} // namespace

// A view of the array itself, with the length taken from its type, so a word added above needs no
// count changed here.
std::span<const std::string_view> HoleIndexWords() {
    return HoleIndexes;
}

// Rows come in table order, grouped by kind rather than by language. "Socio" occurs twice, for
// Spanish and Italian, with the same kind, so a search by word alone finds the same meaning
// whichever row it meets first.
std::span<const HeaderWord> HeaderWords() {
    return Words;
}

std::span<const std::string_view> HoleWords() {
    return Holes;
}

std::span<const std::string_view> StrokesWords() {
    return Strokes;
}

std::span<const std::string_view> CourseHandicapWords() {
    return CourseHandicaps;
}

} // namespace holecraft
