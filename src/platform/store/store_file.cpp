#include "platform/store/store_file.h"

// SQLite stays inside this file: nothing above the store sees it.
#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/base/log.h"

namespace rf {
namespace {

// Stamped into every store database, so another program's file is never taken for a profile.
constexpr int store_application_id = 0x52664B76;
// Another program may hold the file locked (a backup, a database browser): loading waits a few
// seconds for it, a save only a moment, since the store retries a failed save later anyway and
// the game must not stall while it waits.
constexpr int open_busy_timeout_ms = 3000;
constexpr int save_busy_timeout_ms = 100;

// A column with no declared type keeps whatever is bound to it: integers stay integers, and keys
// and strings are always bound as BLOBs, so SQLite never converts or reinterprets their bytes.
constexpr const char* create_table_sql =
    "CREATE TABLE entries (key BLOB NOT NULL PRIMARY KEY, value NOT NULL) WITHOUT ROWID";
constexpr const char* put_sql = "INSERT OR REPLACE INTO entries (key, value) VALUES (?1, ?2)";
constexpr const char* remove_sql = "DELETE FROM entries WHERE key = ?1";

struct Failure {
    int code = SQLITE_OK;
    std::string message;
};

Failure failure_of(sqlite3* db, int code) {
    // sqlite3_errmsg copes with a null handle (the open ran out of memory).
    return {code, sqlite3_errmsg(db)};
}

bool exec(sqlite3* db, const char* sql, Failure& failure) {
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    failure = failure_of(db, rc);
    return false;
}

void rollback_if_open(sqlite3* db) {
    // SQLite ends some failed transactions by itself (a full disk, an I/O error).
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
}

class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        rc_ = sqlite3_prepare_v2(db, sql, -1, &handle_, nullptr);
    }
    ~Statement() { sqlite3_finalize(handle_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    /// Moves to the next row; false at the end or on an error (then `failed()` is true).
    bool next_row() {
        if (rc_ != SQLITE_OK && rc_ != SQLITE_ROW) return false;
        rc_ = sqlite3_step(handle_);
        return rc_ == SQLITE_ROW;
    }
    bool failed() const { return rc_ != SQLITE_OK && rc_ != SQLITE_ROW && rc_ != SQLITE_DONE; }
    Failure failure() const { return failure_of(db_, rc_); }
    sqlite3_stmt* handle() const { return handle_; }

private:
    sqlite3* db_;
    sqlite3_stmt* handle_ = nullptr;
    int rc_ = SQLITE_OK;
};

std::string column_bytes(sqlite3_stmt* statement, int column) {
    const void* data = sqlite3_column_blob(statement, column);
    int size = sqlite3_column_bytes(statement, column);
    if (!data || size <= 0) return {};
    return std::string(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

std::string column_text(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

int bind_bytes(sqlite3_stmt* statement, int index, std::string_view bytes) {
    // A null pointer would bind NULL rather than an empty BLOB.
    const char* data = bytes.data() ? bytes.data() : "";
    return sqlite3_bind_blob64(statement, index, data, bytes.size(), SQLITE_STATIC);
}

int bind_value(sqlite3_stmt* statement, int index, const StoreValue& value) {
    if (const int* number = std::get_if<int>(&value)) return sqlite3_bind_int64(statement, index, *number);
    return bind_bytes(statement, index, std::get<std::string>(value));
}

/// Whether a failure on an existing file proves the file itself is bad: its header is not a
/// database's, or its pages do not hold together. Everything else is the moment's (a full disk,
/// no room for the shared-memory index, a read error, a read-only file system, a lock held by
/// another program, no permission): the file may be sound, so it is never set aside for it.
bool means_damaged_file(int code) {
    switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
        return true;
    default:
        return false;
    }
}

/// Whether the file is held by another connection: waiting longer is all that helps.
bool means_busy(int code) { return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED; }

// Bounds on what one entry may bring into memory when it is loaded. The game's own keys and
// values are a few dozen bytes; a file that grew huge (by accident or on purpose) must not fill
// memory, so a longer key is skipped and a longer text cut, each said once in a line.
constexpr int longest_key_bytes = 1 << 20;
constexpr int longest_text_bytes = 1 << 20;

// Reads the key (null when too long), the value (a text or blob cut to longest_text_bytes) and
// the value's full size in bytes.
constexpr const char* load_sql =
    "SELECT CASE WHEN length(CAST(key AS BLOB)) <= 1048576 THEN key END, "
    "CASE WHEN typeof(value) IN ('text', 'blob') AND length(CAST(value AS BLOB)) > 1048576 "
    "THEN substr(CAST(value AS BLOB), 1, 1048576) ELSE value END, "
    "CASE WHEN typeof(value) IN ('text', 'blob') THEN length(CAST(value AS BLOB)) ELSE 0 END "
    "FROM entries";
static_assert(longest_key_bytes == 1048576 && longest_text_bytes == 1048576, "load_sql spells the bounds out");

/// What a load did to the rows it could not take as they were, for one line at the end.
struct LoadNotes {
    int skipped = 0;        // neither an integer, a number nor a text; or a key too long
    int held_to_range = 0;  // integers past 32 bits, held to the nearer end
    int rounded = 0;        // real numbers, rounded and held to the 32-bit range
    int cut = 0;            // texts longer than longest_text_bytes

    void log(const char* what) const {
        if (skipped + held_to_range + rounded + cut == 0) return;
        std::string line = std::string("store: ") + what + ":";
        const char* separator = " ";
        auto add = [&](int count, const std::string& text) {
            if (count == 0) return;
            line += separator + std::to_string(count) + " " + text;
            separator = "; ";
        };
        add(skipped, "entries skipped (no number or text, or a key longer than " +
                         std::to_string(longest_key_bytes) + " bytes)");
        add(held_to_range, "integers past 32 bits held to the nearer end");
        add(rounded, "real numbers rounded to whole ones");
        add(cut, "texts longer than " + std::to_string(longest_text_bytes) + " bytes cut to that length");
        log_error(line);
    }
};

int held_to_int(double value) {
    if (value <= double(INT_MIN)) return INT_MIN;
    if (value >= double(INT_MAX)) return INT_MAX;
    return static_cast<int>(std::llround(value));
}

/// Takes one row of load_sql into `values`, within the bounds.
void take_row(sqlite3_stmt* row, StoreValues& values, LoadNotes& notes) {
    const int key_type = sqlite3_column_type(row, 0);
    if (key_type != SQLITE_BLOB && key_type != SQLITE_TEXT) {
        ++notes.skipped;
        return;
    }
    std::string key = column_bytes(row, 0);
    switch (sqlite3_column_type(row, 1)) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 number = sqlite3_column_int64(row, 1);
        if (number < INT_MIN || number > INT_MAX) ++notes.held_to_range;
        values.insert_or_assign(std::move(key), number < INT_MIN ? INT_MIN : number > INT_MAX ? INT_MAX : int(number));
        break;
    }
    case SQLITE_FLOAT: {
        const double number = sqlite3_column_double(row, 1);
        if (std::isnan(number)) {
            ++notes.skipped;
            break;
        }
        ++notes.rounded;
        values.insert_or_assign(std::move(key), held_to_int(number));
        break;
    }
    case SQLITE_BLOB:
    case SQLITE_TEXT:
        if (sqlite3_column_int64(row, 2) > longest_text_bytes) ++notes.cut;
        values.insert_or_assign(std::move(key), column_bytes(row, 1));
        break;
    default:
        ++notes.skipped;
        break;
    }
}

enum class Content { ours, empty, foreign, failed };

/// Checks that the file is whole and holds exactly the store's table, then loads every entry.
/// Runs inside one read transaction.
Content check_and_load(sqlite3* db, StoreValues& values, Failure& failure) {
    {
        // The full check: the quick one passes a file whose keys are stored out of order, where a
        // save then updates one copy of a key while the next load reads another.
        Statement check(db, "PRAGMA integrity_check(1)");
        if (!check.next_row()) {
            failure = check.failed() ? check.failure() : Failure{SQLITE_CORRUPT, "integrity check gave no answer"};
            return Content::failed;
        }
        std::string verdict = column_text(check.handle(), 0);
        if (verdict != "ok") {
            failure = {SQLITE_CORRUPT, "damaged: " + verdict};
            return Content::failed;
        }
    }

    int application_id = 0;
    {
        Statement query(db, "PRAGMA application_id");
        if (!query.next_row()) {
            failure = query.failure();
            return Content::failed;
        }
        application_id = sqlite3_column_int(query.handle(), 0);
    }

    int objects = 0;
    bool has_entries_table = false;
    {
        Statement query(db, "SELECT type, name FROM sqlite_master");
        while (query.next_row()) {
            ++objects;
            has_entries_table = has_entries_table || (column_text(query.handle(), 0) == "table" &&
                                                      column_text(query.handle(), 1) == "entries");
        }
        if (query.failed()) {
            failure = query.failure();
            return Content::failed;
        }
    }
    if (objects == 0 && (application_id == 0 || application_id == store_application_id)) return Content::empty;
    if (application_id != store_application_id) {
        failure = {SQLITE_OK, "a database that belongs to another program"};
        return Content::foreign;
    }
    if (objects != 1 || !has_entries_table) {
        failure = {SQLITE_OK, "unexpected tables in the database"};
        return Content::foreign;
    }

    {
        Statement columns(db, "PRAGMA table_info(entries)");
        std::string layout;
        while (columns.next_row()) {
            layout += column_text(columns.handle(), 1) + (sqlite3_column_int(columns.handle(), 5) ? "*" : "") + ",";
        }
        if (columns.failed()) {
            failure = columns.failure();
            return Content::failed;
        }
        if (layout != "key*,value,") {
            failure = {SQLITE_OK, "the entries table has the wrong columns"};
            return Content::foreign;
        }
    }

    Statement rows(db, load_sql);
    LoadNotes notes;
    while (rows.next_row()) take_row(rows.handle(), values, notes);
    if (rows.failed()) {
        failure = rows.failure();
        return Content::failed;
    }
    notes.log("some entries did not fit and were loaded as they could be");
    return Content::ours;
}

bool create_table(sqlite3* db, Failure& failure) {
    const std::string stamp = "PRAGMA application_id = " + std::to_string(store_application_id);
    bool ok = exec(db, "BEGIN IMMEDIATE", failure) && exec(db, create_table_sql, failure) &&
              exec(db, stamp.c_str(), failure) && exec(db, "COMMIT", failure);
    if (!ok) rollback_if_open(db);
    return ok;
}

}  // namespace

struct StoreFile::Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* remove = nullptr;

    ~Connection() {
        sqlite3_finalize(put);
        sqlite3_finalize(remove);
        sqlite3_close_v2(db);
    }
};

StoreFile::StoreFile(std::filesystem::path path, std::unique_ptr<Connection> connection)
    : path_(std::move(path)), connection_(std::move(connection)) {}

StoreFile::~StoreFile() = default;

namespace {

/// "file:" address of `path` with every byte outside the plain set percent-encoded, so that no
/// '?', '#' or '%' in a folder name is read as part of the address.
std::string file_uri(const std::filesystem::path& path, const char* query) {
    static const char hex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path.native()) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + query;
}

/// Whether a non-empty write-ahead log lies beside the file: saves that are not in the file itself.
bool has_log_content(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(std::filesystem::path(path.native() + "-wal"), error);
    return !error && size > 0;
}

/// Reads every row it still can from a damaged table: forwards until the first damaged page,
/// then backwards from the other end, so only the rows on damaged pages are lost.
int salvage_rows(sqlite3* db, StoreValues& values) {
    const std::size_t before = values.size();
    LoadNotes notes;
    for (const char* order : {" ORDER BY key", " ORDER BY key DESC"}) {
        Statement rows(db, (std::string(load_sql) + order).c_str());
        while (rows.next_row()) take_row(rows.handle(), values, notes);
    }
    return static_cast<int>(values.size() - before);
}

}  // namespace

StoreFile::Opened StoreFile::open(const std::filesystem::path& path) {
    std::error_code ignored;
    // Only a file that was there before can be damaged; a failure to make a new one is the moment's.
    const bool existed =
        std::filesystem::symlink_status(path, ignored).type() != std::filesystem::file_type::not_found;
    Opened opened = open_connection(path, existed, ReadMode::normal);
    if (opened.status != OpenStatus::unavailable || !existed || means_busy(opened.code)) return opened;
    // The moment's failure on a file that is there (a read-only folder or file system, a full
    // disk, no room for the shared-memory index, a read error): read what can be read, so the
    // player keeps the profile; saves fail until the file opens normally again. First through
    // the write-ahead log without the shared index, then the file as it stands, which is only
    // the whole profile when no log beside it holds later saves.
    Opened read_only = open_connection(path, existed, ReadMode::read_only);
    if (read_only.status != OpenStatus::ok && !has_log_content(path))
        read_only = open_connection(path, existed, ReadMode::as_it_stands);
    if (read_only.status != OpenStatus::ok) return opened;
    read_only.problem = opened.problem;
    read_only.code = opened.code;
    return read_only;
}

StoreFile::Opened StoreFile::open_connection(const std::filesystem::path& path, bool existed, ReadMode mode) {
    const bool reading_only = mode != ReadMode::normal;
    Opened opened;
    auto give_up = [&](const Failure& failure, bool damaged) {
        opened.status = damaged ? OpenStatus::unreadable : OpenStatus::unavailable;
        opened.problem = failure.message;
        opened.code = failure.code;
        if (!damaged) opened.values.clear();   // a damaged file's salvaged rows are kept
        return std::move(opened);
    };

    auto connection = std::make_unique<Connection>();
    int rc = SQLITE_OK;
    // The store itself refuses a link in the file's own place (SQLite would put its side files
    // beside the target); SQLite's own no-follow flag is not used, since it also refuses a link
    // anywhere up the folder path, and a data folder reached through one is a player's choice.
    switch (mode) {
    case ReadMode::normal:
        rc = sqlite3_open_v2(path.c_str(), &connection->db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        break;
    case ReadMode::read_only:
        // Opened for writing only to hold it exclusively (see below); nothing is written through it.
        rc = sqlite3_open_v2(path.c_str(), &connection->db, SQLITE_OPEN_READWRITE, nullptr);
        break;
    case ReadMode::as_it_stands:
        rc = sqlite3_open_v2(file_uri(path, "?immutable=1").c_str(), &connection->db,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        break;
    }
    if (rc != SQLITE_OK) return give_up(failure_of(connection->db, rc), existed && means_damaged_file(rc));
    sqlite3* db = connection->db;
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, open_busy_timeout_ms);
    // The file comes from disk, so its schema is not trusted to run anything.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);

    Failure failure;
    // Held exclusively, the write-ahead log's index lives in this process's memory instead of a
    // shared file, so a file with a log can be read where no such file can be made (a full
    // disk). Closing it leaves the log as it is rather than folding it in.
    if (mode == ReadMode::read_only) {
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        if (!exec(db, "PRAGMA locking_mode = EXCLUSIVE", failure)) return give_up(failure, false);
    }
    if (!exec(db, "BEGIN", failure)) return give_up(failure, false);
    Content content = check_and_load(db, opened.values, failure);
    const bool damaged = content == Content::failed && existed && means_damaged_file(failure.code);
    if (damaged) {
        opened.values.clear();
        opened.salvaged = salvage_rows(db, opened.values);
    }
    rollback_if_open(db);  // ends the read transaction
    switch (content) {
    case Content::failed:
        return give_up(failure, damaged);
    case Content::foreign:
        return give_up(failure, true);
    case Content::empty:
        if (reading_only || !create_table(db, failure)) return give_up(failure, false);
        break;
    case Content::ours:
        break;
    }

    if (!reading_only) {
        // Write-ahead logging with a full sync at each commit: see the store's header for why.
        // Switching needs the file to itself for a moment; another program holding it open only
        // delays the switch to the next start.
        if (!exec(db, "PRAGMA journal_mode = WAL", failure)) {
            log_line("store: " + path.string() + " keeps its rollback journal for now (" + failure.message + ")");
        }
        if (!exec(db, "PRAGMA synchronous = FULL", failure)) return give_up(failure, false);
        sqlite3_busy_timeout(db, save_busy_timeout_ms);
    }
    for (auto [sql, statement] : {std::pair{put_sql, &connection->put}, std::pair{remove_sql, &connection->remove}}) {
        rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        if (rc != SQLITE_OK) return give_up(failure_of(db, rc), false);
    }

    opened.status = OpenStatus::ok;
    opened.file.reset(new StoreFile(path, std::move(connection)));
    opened.file->reading_only_ = mode != ReadMode::normal;
    return opened;
}

bool StoreFile::read_only() const { return reading_only_ || sqlite3_db_readonly(connection_->db, "main") == 1; }

bool StoreFile::write(bool clear_first, const std::vector<StoreChange>& changes, std::string& problem) {
    if (reading_only_) {
        problem = "the file is open for reading only";
        return false;
    }
    sqlite3* db = connection_->db;
    Failure failure;
    bool ok = exec(db, "BEGIN IMMEDIATE", failure) && (!clear_first || exec(db, "DELETE FROM entries", failure));
    for (std::size_t i = 0; ok && i < changes.size(); ++i) {
        const StoreChange& change = changes[i];
        sqlite3_stmt* statement = change.value ? connection_->put : connection_->remove;
        int rc = bind_bytes(statement, 1, change.key);
        if (rc == SQLITE_OK && change.value) rc = bind_value(statement, 2, *change.value);
        if (rc == SQLITE_OK) rc = sqlite3_step(statement);
        if (rc != SQLITE_DONE) {
            failure = failure_of(db, rc);
            ok = false;
        }
        sqlite3_reset(statement);
        // The bound bytes belong to the caller; drop them before they go away.
        sqlite3_clear_bindings(statement);
    }
    ok = ok && exec(db, "COMMIT", failure);
    if (!ok) {
        problem = failure.message;
        rollback_if_open(db);
    }
    return ok;
}

}  // namespace rf
