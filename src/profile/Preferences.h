#pragma once
// The player's profile: coins, the highest unlocked level, the designs in use and those owned,
// and two rating flags, mirrored from the persistent store. Loaded once when first used; every
// property set saves every profile key and flushes the store, so a change is on disk when the
// setter returns. Main thread only.
#include <functional>

class Preferences {
public:
    /// The one profile, made and loaded on first use, never freed.
    static Preferences& Instance();

    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    int Level() const { return _level; }
    void Level(int value);
    int Coins() const { return _coins; }
    void Coins(int value);
    int RateUs() const { return _rateUs; }
    void RateUs(int value);
    int isRate() const { return _isRate; }
    void isRate(int value);
    int SelectTable() const { return _isSelectTable; }
    void SelectTable(int value);
    int SelectRacket() const { return _isSelectRacket; }
    void SelectRacket(int value);

    int BuyTable2() const { return _isBuyTable2; }
    void BuyTable2(int value);
    int BuyTable3() const { return _isBuyTable3; }
    void BuyTable3(int value);
    int BuyTable4() const { return _isBuyTable4; }
    void BuyTable4(int value);
    int BuyTable5() const { return _isBuyTable5; }
    void BuyTable5(int value);
    int BuyTable6() const { return _isBuyTable6; }
    void BuyTable6(int value);

    int BuyRacket2() const { return _isBuyRacket2; }
    void BuyRacket2(int value);
    int BuyRacket3() const { return _isBuyRacket3; }
    void BuyRacket3(int value);
    int BuyRacket4() const { return _isBuyRacket4; }
    void BuyRacket4(int value);
    int BuyRacket5() const { return _isBuyRacket5; }
    void BuyRacket5(int value);
    int BuyRacket6() const { return _isBuyRacket6; }
    void BuyRacket6(int value);
    int BuyRacket7() const { return _isBuyRacket7; }
    void BuyRacket7(int value);
    int BuyRacket8() const { return _isBuyRacket8; }
    void BuyRacket8(int value);

    /// Runs `changes`, whose property sets save nothing on their own, then saves every key and
    /// flushes once: what one game event changes (a purchase's coins and flag) reaches the disk
    /// in one transaction or not at all. Nested calls save at the end of the outermost.
    void SaveOnce(const std::function<void()>& changes);

    /// Deletes every key of the whole store (not only the profile's), flushes, and reloads the
    /// defaults.
    void Reset();

private:
    Preferences();
    void Load();
    void Save();
    /// Stores `value` in `field` and saves everything, even when the value did not change.
    void Set(int& field, int value);

    static Preferences* instance_;
    int batchDepth_ = 0;   // > 0 inside SaveOnce: sets wait for its one save

    int _level = 1;
    int _coins = 0;
    int _rateUs = 1;
    int _isRate = 0;
    int _isSelectTable = 0;
    int _isSelectRacket = 0;
    int _isBuyTable1 = 1;
    int _isBuyTable2 = 0;
    int _isBuyTable3 = 0;
    int _isBuyTable4 = 0;
    int _isBuyTable5 = 0;
    int _isBuyTable6 = 0;
    int _isBuyRacket1 = 1;
    int _isBuyRacket2 = 0;
    int _isBuyRacket3 = 0;
    int _isBuyRacket4 = 0;
    int _isBuyRacket5 = 0;
    int _isBuyRacket6 = 0;
    int _isBuyRacket7 = 0;
    int _isBuyRacket8 = 0;

    /// The fields in the order of store_keys::profile_keys.
    int* Field(unsigned index);
};
