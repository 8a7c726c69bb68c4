#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace holecraft {

/// Every player the cards of a reading name, by the name as names are compared, each given a
/// number from 1 that says nothing of order: the parts of a file parsed on every core name
/// their players at once, so that the groups, taking the parts in the file's order, number a
/// player with a look-up of a number rather than of a name.
class PlayerNames {
public:
    /// The number of the name, given now where it has none; safe on any thread.
    std::uint32_t NumberOf(const std::string& name);

private:
    // Names are spread over shards by their hash, so that cores naming players at once
    // seldom wait for one another.
    static constexpr std::size_t Shards = 64;
    struct Shard {
        std::mutex mutex;
        std::unordered_map<std::string, std::uint32_t> numbers;
    };
    std::array<Shard, Shards> shards_;
    std::atomic<std::uint32_t> next_{1};
};

/// A group's own numbers of players by their numbers among all names: a table open by hash,
/// so that finding one is a few comparisons of numbers.
class PlayerNumbers {
public:
    /// The group's number of the named player; 0 where the group has none for them.
    std::uint32_t Find(std::uint32_t name) const;
    void Set(std::uint32_t name, std::uint32_t number);
    /// Forgets every number above `players`.
    void KeepUpTo(std::uint32_t players);

private:
    void Grow();
    // (name, number) pairs; a name of 0 marks a free place.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> places_;
    std::size_t count_ = 0;
};

} // namespace holecraft
