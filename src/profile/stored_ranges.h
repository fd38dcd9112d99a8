#pragma once
// The values in the store come from a file that anything may have changed: each integer key is
// checked against its range in store_keys when the store is loaded, before anyone reads it.
namespace rf {
class KeyValueStore;
}

/// Repairs every integer key of store_keys that is out of its range (to the nearest end, or to
/// its default for flags and design indices: see store_keys::Repair), or that holds a string
/// (the number it spells, rounded and then held to the range; its default when it spells
/// none), with one error line per key. A stored name longer than the name entry allows is cut
/// to that length, and a key the game does not know whose text is longer than
/// store_keys::unknown_value_bytes is dropped, each with a line. Repairs are saved with the
/// next flush. Keys that are absent stay absent, and every other key is left as it is.
/// Returns how many keys were repaired.
int check_stored_values(rf::KeyValueStore& store);
