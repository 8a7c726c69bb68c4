#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace holecraft {

/// A name as names are compared, in 96 bits of two hashes of its text: two names of a
/// federation's thirty million players share one with a chance of about one in 10^14, and a
/// name then takes 16 bytes rather than its text and a node of a map.
struct NameKey {
    std::uint64_t first = 0;
    std::uint32_t second = 0;
    bool operator==(const NameKey&) const = default;
};
NameKey KeyOfName(std::string_view comparable);

/// Numbers by name key, in a table open by hash.
class NameTable {
public:
    /// The number of the key, or `fresh()` given to it now where it has none.
    template <class Fresh> std::uint32_t NumberOf(const NameKey& key, const Fresh& fresh) {
        if (4 * (count_ + 1) > 3 * places_.size()) {
            Grow();
        }
        const std::size_t mask = places_.size() - 1;
        for (std::size_t at = key.first & mask;; at = (at + 1) & mask) {
            Place& place = places_[at];
            if (place.number == 0) {
                place = {key.first, key.second, fresh()};
                ++count_;
                return place.number;
            }
            if (place.first == key.first && place.second == key.second) {
                return place.number;
            }
        }
    }
    /// The number of the key; 0 where it has none.
    std::uint32_t Find(const NameKey& key) const {
        if (places_.empty()) {
            return 0;
        }
        const std::size_t mask = places_.size() - 1;
        for (std::size_t at = key.first & mask; places_[at].number != 0; at = (at + 1) & mask) {
            if (places_[at].first == key.first && places_[at].second == key.second) {
                return places_[at].number;
            }
        }
        return 0;
    }
    std::size_t Size() const { return count_; }

private:
    struct Place {
        std::uint64_t first;
        std::uint32_t second;
        std::uint32_t number; // 0 for a free place
    };
    void Grow();
    std::vector<Place> places_;
    std::size_t count_ = 0;
};

/// Every player the cards of a reading name, by the name as names are compared, each given a
/// number from 1 that says nothing of order: the parts of a file parsed on every core name
/// their players at once, so that the groups, taking the parts in the file's order, number a
/// player with a look-up of a number rather than of a name.
class PlayerNames {
public:
    /// The number of the name, given now where it has none; safe on any thread.
    std::uint32_t NumberOf(const NameKey& key);
    std::uint32_t NumberOf(std::string_view comparable) { return NumberOf(KeyOfName(comparable)); }

    /// What one thread remembers of the numbers it has looked up, so that the names it meets
    /// again, as the parts of one club's export do, cost it no lock shared with the others.
    class Remembered {
    public:
        /// Up to this many names a thread, so that an export of a new name a card takes no
        /// more for them than the dictionary itself.
        static constexpr std::size_t MostNames = 1U << 16;
        std::uint32_t NumberOf(const NameKey& key);
        std::uint32_t NumberOf(std::string_view comparable) {
            return NumberOf(KeyOfName(comparable));
        }

    private:
        friend class PlayerNames;
        explicit Remembered(PlayerNames& names) : names_(names) {}
        PlayerNames& names_;
        NameTable numbers_;
    };
    /// The calling thread's memory; it lasts until Forget.
    Remembered& RememberedHere();
    /// Frees what every thread remembers, once a file is read.
    void Forget();

private:
    // Names are spread over shards by their hash, so that cores naming players at once
    // seldom wait for one another.
    static constexpr std::size_t Shards = 256;
    struct Shard {
        std::mutex mutex;
        NameTable numbers;
    };
    std::array<Shard, Shards> shards_;
    std::atomic<std::uint32_t> next_{1};
    std::mutex rememberedMutex_;
    std::unordered_map<std::thread::id, std::unique_ptr<Remembered>> remembered_;
};

/// A group's own numbers of players by their numbers among all names: a number a name, by
/// the name, where most names are the group's, so that finding one is a look-up in place;
/// else a table open by hash, so that a group of few players among many names stays small.
class PlayerNumbers {
public:
    /// The group's number of the named player; 0 where the group has none for them.
    std::uint32_t Find(std::uint32_t name) const {
        if (!hashed_) {
            return name < byName_.size() ? byName_[name] : 0;
        }
        return FindHashed(name);
    }
    void Set(std::uint32_t name, std::uint32_t number);
    /// Forgets every number above `players`.
    void KeepUpTo(std::uint32_t players);

private:
    std::uint32_t FindHashed(std::uint32_t name) const;
    void SetHashed(std::uint32_t name, std::uint32_t number);
    void Grow();
    std::vector<std::uint32_t> byName_; // until hashed_
    bool hashed_ = false;
    // (name, number) pairs; a name of 0 marks a free place.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> places_;
    std::size_t count_ = 0;
};

} // namespace holecraft
