#pragma once
// The stake holder: the coins at stake in the last opponent search. Process-wide and in memory
// only; the match pays twice this amount for every level won until a new stake is chosen.
class MatchingHandler {
public:
    /// The one holder, made on first use with a stake of 0 and never freed.
    static MatchingHandler& Instance();

    int MatchingCoins() const { return _matchingCoins; }
    void MatchingCoins(int value) { _matchingCoins = value; }

    MatchingHandler(const MatchingHandler&) = delete;
    MatchingHandler& operator=(const MatchingHandler&) = delete;

private:
    MatchingHandler() = default;
    static MatchingHandler* instance_;
    int _matchingCoins = 0;
};
