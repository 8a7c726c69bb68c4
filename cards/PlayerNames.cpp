/*
 * Turns player names into numbers at two levels. A name's text is hashed to a key, which tables
 * split into locked shards number for the whole reading, with a memory for each thread in front to
 * spare the locks. A group then maps those numbers to its own, in an array indexed by name or,
 * once that would be too sparse, in a hash table. Throughout, 0 means no number or a free place,
 * so real numbers start at 1.
 */
#include "cards/PlayerNames.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace holecraft {

namespace {

std::size_t Spread(std::uint32_t name) {
    return static_cast<std::size_t>((name * 0x9E3779B97F4A7C15ULL) >> 32);
}

// A hash of the text 64 bits at a time, mixed at the end so that every bit of it moves every
// bit of the hash; `seed` makes another.
std::uint64_t TextHash(std::string_view text, std::uint64_t seed) {
    // The length goes in because the last bytes are padded with zeros: without it, a text and the
    // same text with a zero byte after it could hash alike.
    std::uint64_t hash = seed ^ (text.size() * 0x9E3779B97F4A7C15ULL);
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + at, 8);
        hash = (hash ^ word) * 0xBF58476D1CE4E5B9ULL;
        hash ^= hash >> 29;
    }
    std::uint64_t last = 0;
    if (at < text.size()) {
        std::memcpy(&last, text.data() + at, text.size() - at);
    }
    hash = (hash ^ last) * 0x94D049BB133111EBULL;
    hash ^= hash >> 32;
    hash *= 0xD6E8FEB86659FD93ULL;
    return hash ^ (hash >> 32);
}

} // namespace

NameKey KeyOfName(std::string_view comparable) {
    return {TextHash(comparable, 0x243F6A8885A308D3ULL),
            static_cast<std::uint32_t>(TextHash(comparable, 0x13198A2E03707344ULL))};
}

// Sizes run 64, 128, 256 and so on, since the size less one serves as the mask. The keys held
// already differ from one another, so only a free place is sought, and count_ stays as it was.
void NameTable::Grow() {
    std::vector<Place> before = std::move(places_);
    places_.assign(std::max<std::size_t>(64, 2 * before.size()), Place{0, 0, 0});
    const std::size_t mask = places_.size() - 1;
    for (const Place& place : before) {
        if (place.number != 0) {
            std::size_t at = place.first & mask;
            while (places_[at].number != 0) {
                at = (at + 1) & mask;
            }
            places_[at] = place;
        }
    }
}

std::uint32_t PlayerNames::NumberOf(const NameKey& key) {
    // The shard by the top bits, the place in it by the low ones.
    Shard& shard = shards_[key.first >> 56];
    std::lock_guard lock(shard.mutex);
    // The counter is drawn on under the shard's lock and only for a key not found, so two threads
    // naming one player get one number. Relaxed order is enough, as the counter has only to give
    // different numbers.
    return shard.numbers.NumberOf(key,
                                  [this] { return next_.fetch_add(1, std::memory_order_relaxed); });
}

std::uint32_t PlayerNames::Remembered::NumberOf(const NameKey& key) {
    if (const std::uint32_t known = numbers_.Find(key); known != 0) {
        return known;
    }
    const std::uint32_t number = names_.NumberOf(key);
    if (numbers_.Size() < MostNames) {
        numbers_.NumberOf(key, [number] { return number; });
    }
    return number;
}

PlayerNames::Remembered& PlayerNames::RememberedHere() {
    std::lock_guard lock(rememberedMutex_);
    std::unique_ptr<Remembered>& here = remembered_[std::this_thread::get_id()];
    if (!here) {
        here.reset(new Remembered(*this));
    }
    return *here;
}

// References from RememberedHere dangle after this, so no thread may still be using one. The
// shards keep their numbers, and a name met again gets the one it had.
void PlayerNames::Forget() {
    std::lock_guard lock(rememberedMutex_);
    remembered_.clear();
}

std::uint32_t PlayerNumbers::FindHashed(std::uint32_t name) const {
    if (places_.empty()) {
        return 0;
    }
    const std::size_t mask = places_.size() - 1;
    for (std::size_t at = Spread(name) & mask; places_[at].first != 0; at = (at + 1) & mask) {
        if (places_[at].first == name) {
            return places_[at].second;
        }
    }
    return 0;
}

void PlayerNumbers::Set(std::uint32_t name, std::uint32_t number) {
    if (!hashed_) {
        if (name >= byName_.size()) {
            // With no names held, name 1000 asks for 1001 places and stays in the array, while
            // name 70000 asks for 70001, above 8 × 1 + 65536 = 65544, and switches the group to
            // the table.
            const std::size_t size = std::max<std::size_t>(name + 1, 2 * byName_.size());
            // Names that are mostly other groups' would take more in place than in a table.
            if (size > 8 * (count_ + 1) + 65536) {
                hashed_ = true;
                const std::vector<std::uint32_t> before = std::move(byName_);
                byName_ = {};
                count_ = 0;
                for (std::uint32_t other = 0; other < before.size(); ++other) {
                    if (before[other] != 0) {
                        SetHashed(other, before[other]);
                    }
                }
                SetHashed(name, number);
                return;
            }
            byName_.resize(size, 0);
        }
        count_ += byName_[name] == 0 ? 1 : 0;
        byName_[name] = number;
        return;
    }
    SetHashed(name, number);
}

void PlayerNumbers::SetHashed(std::uint32_t name, std::uint32_t number) {
    // At most half full, so that a search meets a free place soon.
    if (2 * (count_ + 1) > places_.size()) {
        Grow();
    }
    const std::size_t mask = places_.size() - 1;
    std::size_t at = Spread(name) & mask;
    while (places_[at].first != 0 && places_[at].first != name) {
        at = (at + 1) & mask;
    }
    count_ += places_[at].first == 0 ? 1 : 0;
    places_[at] = {name, number};
}

// SetHashed counts the names anew, hence the zero; the doubled table is too roomy for it to call
// Grow again.
void PlayerNumbers::Grow() {
    auto before = std::move(places_);
    places_.assign(std::max<std::size_t>(64, 2 * before.size()), {0, 0});
    count_ = 0;
    for (const auto& [name, number] : before) {
        if (name != 0) {
            SetHashed(name, number);
        }
    }
}

void PlayerNumbers::KeepUpTo(std::uint32_t players) {
    if (!hashed_) {
        for (std::uint32_t& number : byName_) {
            if (number > players) {
                number = 0;
                --count_;
            }
        }
        return;
    }
    // The table is built anew rather than cleared in place: a search stops at the first free
    // place, so a gap would hide names stored beyond it.
    auto before = std::move(places_);
    places_.assign(before.size(), {0, 0});
    count_ = 0;
    for (const auto& [name, number] : before) {
        if (name != 0 && number <= players) {
            SetHashed(name, number);
        }
    }
}

} // namespace holecraft
