// Writes a scorecard export of any size as clubs' software writes one: comma-separated, a
// quoted "Surname, Given" name for each of 20,000 players, twenty years of dates in order,
// point handicaps with plus handicaps written "+1.2", NR where a player picked up, a Gross
// column and CRLF line ends. The same count and seed give the same bytes. With PLAYERS 0,
// every card names a player of its own, as a federation's file of one round each would.
//
//   club_export FILE CARDS [SEED [PLAYERS]]
//
// The course and the play follow the made-up season in data/: each hole has a difficulty for
// a scratch player and a share of the strokes a handicap drops on it; a card's strokes on a
// hole are par, plus those, plus the day's luck, in whole strokes.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int Holes = 18;
constexpr std::array<int, Holes> Pars = {4, 4, 3, 5, 4, 4, 3, 4, 5, 4, 3, 4, 5, 4, 4, 3, 5, 4};
constexpr std::array<double, Holes> Scratch = {0.22,  0.08, 0.18,  -0.12, 0.34,  0.02,
                                               0.16,  0.10, -0.20, 0.26,  0.12,  0.04,
                                               -0.16, 0.38, 0.00,  0.14,  -0.04, 0.06};
constexpr std::array<double, Holes> Share = {1.05, 1.10, 0.80, 1.15, 1.30, 0.95, 0.75, 1.00, 1.20,
                                             1.10, 0.80, 1.00, 1.25, 1.35, 0.90, 0.70, 1.15, 0.95};
constexpr int Players = 20000;
constexpr int Days = 7305; // 2006-01-01 to 2025-12-31

// A small, fast generator of its own, so that the file is the same on every machine.
class Draws {
public:
    explicit Draws(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ULL + 1) {}
    std::uint64_t Next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        std::uint64_t x = state_;
        x ^= x >> 33;
        x *= 0xFF51AFD7ED558CCDULL;
        return x ^ (x >> 29);
    }
    double Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

private:
    std::uint64_t state_;
};

// The normal deviates of 4,096 equal slices of chance, so that a hole's luck costs a draw and
// a look-up rather than a logarithm.
std::vector<double> NormalSlices() {
    std::vector<double> slices(4096);
    for (std::size_t i = 0; i < slices.size(); ++i) {
        // The inverse of the normal distribution by bisection on erfc: once, at start.
        const double p = (static_cast<double>(i) + 0.5) / static_cast<double>(slices.size());
        double low = -8;
        double high = 8;
        for (int step = 0; step < 60; ++step) {
            const double mid = (low + high) / 2;
            (0.5 * std::erfc(-mid / std::sqrt(2.0)) < p ? low : high) = mid;
        }
        slices[i] = (low + high) / 2;
    }
    return slices;
}

struct Player {
    std::string name; // quoted, as the export writes it
    double handicap;
};

std::vector<Player> MakePlayers(Draws& draws) {
    static const char* const Starts[] = {"Ad", "Ber", "Car", "Dun", "Eg",  "Fre", "Gal", "Har",
                                         "It", "Jan", "Kel", "Lin", "Mos", "Nag", "Ort", "Pri",
                                         "Qu", "Rot", "Sat", "Tol", "Ue",  "Vos", "Wei", "Yo"};
    static const char* const Ends[] = {
        "ler", "g",  "r",   "n",    "li",    "i", "lo",  "t",   "o",  "sen", "ler", "d",
        "s",   "el", "iz",  "ce",   "inn",   "h", "to",  "l",   "da", "s",   "r",   "ung",
        "man", "ez", "son", "berg", "ström", "é", "ová", "ski", "ey", "ard", "ino"};
    static const char* const Given[] = {"Ann",  "Ben",  "Clara", "Dev",  "Ella", "Finn", "Greta",
                                        "Hugo", "Iris", "Jon",   "Kim",  "Lea",  "Max",  "Nora",
                                        "Olaf", "Pia",  "Raj",   "Sara", "Tom",  "Ute",  "Zoë",
                                        "Åsa",  "Luis", "Mei",   "Omar"};
    std::vector<Player> players;
    players.reserve(Players);
    for (int n = 0; n < Players; ++n) {
        const int surname = n % (24 * 35);
        const int given = n / (24 * 35);
        std::string name = "\"";
        name += Starts[surname % 24];
        name += Ends[surname / 24];
        name += ", ";
        name += Given[given % 25];
        name += "\"";
        const double group = draws.Uniform();
        const double handicap = group < 0.18   ? -2.0 + 10.0 * draws.Uniform()
                                : group < 0.58 ? 8.1 + 11.8 * draws.Uniform()
                                : group < 0.88 ? 20.0 + 8.0 * draws.Uniform()
                                               : 28.1 + 7.9 * draws.Uniform();
        players.push_back({std::move(name), handicap});
    }
    return players;
}

// The date of day `day` from 2006-01-01, as yyyy-mm-dd.
void WriteDate(std::string& out, int day) {
    static const int Lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int year = 2006;
    for (;;) {
        const int length = (year % 4 == 0) ? 366 : 365;
        if (day < length) {
            break;
        }
        day -= length;
        ++year;
    }
    int month = 0;
    for (;; ++month) {
        const int length = Lengths[month] + (month == 1 && year % 4 == 0 ? 1 : 0);
        if (day < length) {
            break;
        }
        day -= length;
    }
    const auto digits = [&out](int value, int width) {
        std::string text = std::to_string(value);
        out.append(static_cast<std::size_t>(std::max(0, width - static_cast<int>(text.size()))),
                   '0');
        out += text;
    };
    digits(year, 4);
    out += '-';
    digits(month + 1, 2);
    out += '-';
    digits(day + 1, 2);
}

void WriteHandicap(std::string& out, double handicap) {
    const long tenths = std::lround(handicap * 10);
    if (tenths < 0) {
        out += '+';
    }
    const long size = std::labs(tenths);
    out += std::to_string(size / 10);
    out += '.';
    out += static_cast<char>('0' + size % 10);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 5) {
        std::fprintf(stderr, "Usage: club_export FILE CARDS [SEED [PLAYERS]]\n");
        return 2;
    }
    const unsigned long long cards = std::strtoull(argv[2], nullptr, 10);
    Draws draws(argc >= 4 ? std::strtoull(argv[3], nullptr, 10) : 2026);
    const bool newPlayers = argc == 5 && std::strtoull(argv[4], nullptr, 10) == 0;
    std::FILE* file = std::fopen(argv[1], "wb");
    if (file == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    std::vector<Player> players = MakePlayers(draws);
    const std::vector<double> normal = NormalSlices();
    std::string out = "Date,Player,Handicap";
    for (int h = 1; h <= Holes; ++h) {
        out += ",Hole " + std::to_string(h);
    }
    out += ",Gross\r\n,Par,";
    for (const int par : Pars) {
        out += "," + std::to_string(par);
    }
    out += ",72\r\n";
    for (unsigned long long card = 0; card < cards; ++card) {
        const int day = static_cast<int>(card * Days / (cards == 0 ? 1 : cards));
        Player& player = players[draws.Next() % Players];

        // Handicaps drift a little from card to card.
        player.handicap += 0.15 * normal[draws.Next() & 4095];
        player.handicap = std::fmax(-3.0, std::fmin(40.0, player.handicap));
        const double handicap = std::round(player.handicap * 10) / 10;
        WriteDate(out, day);
        out += ',';
        out += player.name;
        if (newPlayers) {
            // The card's number in the name, so that no two cards share a player.
            out.insert(out.size() - 1, " " + std::to_string(card));
        }
        out += ',';
        WriteHandicap(out, handicap);
        int gross = 0;
        const double spread = 0.55 + 0.018 * std::fmax(handicap, 0);
        for (int h = 0; h < Holes; ++h) {
            const double expected = Scratch[h] + handicap / 18 * Share[h];
            const std::uint64_t luck = draws.Next();
            int over = static_cast<int>(std::lround(expected + spread * normal[luck & 4095]));
            over = std::max(Pars[h] > 3 ? -2 : -1, std::min(6, over));
            out += ',';
            // A high handicap four over par sometimes picks up.
            if (handicap > 18 && over >= 4 && ((luck >> 12) & 1023) < 358) {
                out += "NR";
            } else {
                out += std::to_string(Pars[h] + over);
                gross += Pars[h] + over;
            }
        }
        out += ',';
        out += std::to_string(gross);
        out += "\r\n";
        if (out.size() > (1U << 20)) {
            std::fwrite(out.data(), 1, out.size(), file);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), file);
    return std::fclose(file) == 0 ? 0 : 1;
}
