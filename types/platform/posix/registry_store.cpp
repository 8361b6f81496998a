// POSIX implementation of the registry store: one SQLite database file per user (or the file named
// by TYPESDLL_REGISTRY), one connection per process with its prepared statements, one transaction
// per write. Only POSIX code belongs in this folder.
#include "types/platform/registry_store.h"

#include <pthread.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "types/base/detail/unicode.h"
#include "types/platform/posix/registry_names.h"
#include "types/platform/posix/sqlite_io_faults.h"

namespace TypesDll::platform::registry {

namespace {

using detail::foldedName;

// How long an operation waits for another process's write to finish before it gives up.
constexpr int kBusyTimeoutMs = 3000;
// Version 2 folds names with the registry's full upper-case table; version 1 folded a few scripts
// only and is brought up to date when it is opened for writing.
constexpr int kSchemaVersion = 2;
// A writable connection refolds a version 1 store in prepareStore; a read-only one reads it as it
// is.
constexpr int kPartialFoldSchemaVersion = 1;

// handleValue is the predefined handle's number, id the fixed row id that insertRoots gives the
// root in registry_keys, and name both its stored name and the source of its folded path.
struct Root {
  std::uint32_t handleValue;
  std::int64_t id;
  const wchar_t* name;
};
constexpr Root kRoots[] = {
    {0x80000000u, 1, L"HKEY_CLASSES_ROOT"},
    {0x80000001u, 2, L"HKEY_CURRENT_USER"},
    {0x80000002u, 3, L"HKEY_LOCAL_MACHINE"},
    {0x80000003u, 4, L"HKEY_USERS"},
};

// The bytes 0x00 0x5C are a backslash in UTF-16 big-endian, the encoding of foldedName, so a
// folded path is the folded names of its keys joined by that unit. The explicit length keeps the
// leading NUL from ending the string.
const std::string& separatorBytes() {
  static const std::string bytes("\0\\", 2);
  return bytes;
}

// Names of one key's subkeys (or values), kept by an open handle between enumeration calls for as
// long as the store has not changed.
struct NameList {
  // False until a listing has completed; a failed listing resets the whole list.
  bool filled = false;
  // Listed by queryKeyInfo and not yet walked: index 0 may use the list as it is.
  bool unread = false;
  // The connection's change count when the list was read; enumName reuses the list only while the
  // count is unchanged. The count covers only changes made through this process's connection.
  std::int64_t localChanges = -1;
  std::vector<std::wstring> names;
  // The longest name in UTF-16 units and the longest value data in bytes; for subkeys the data
  // length stays 0, since ListSubKeys answers 0 for every row.
  unsigned long maxNameLength = 0;
  unsigned long maxDataLength = 0;
};

// The address of a heap OpenKey is the HKEY handed out; Store::handles owns it until closeKey
// deletes it. generation is the store's generation at opening, and resolve refuses the handle once
// connect has bumped it.
struct OpenKey {
  std::uint64_t generation = 0;
  std::int64_t id = 0;
  unsigned long access = 0;
  // Kept so that statements looking a key up by path need no walk from the root.
  std::string foldedPath;
  NameList subKeys;
  NameList values;
};

// What an operation refers to: a predefined root or a key this process opened.
struct KeyRef {
  std::int64_t id = 0;
  unsigned long access = 0;
  std::string foldedPath;
  // Null for a predefined root: checkAlive then never queries, and enumName and queryKeyInfo use
  // name lists that live only for the call.
  OpenKey* open = nullptr;
};

// Indexes into kStatementText and Store::statements_; the order must match the texts, and
// StatementCount sizes both.
enum Statement {
  FindKey,
  KeyExists,
  InsertKey,
  KeyClass,
  FindValue,
  FindValueAt,
  UpsertValue,
  DeleteValueRow,
  ListSubKeys,
  ListValues,
  ListSubKeysAt,
  ListValuesAt,
  DeleteKeysUnder,
  DeleteValuesUnder,
  DeleteKeyRow,
  DeleteValuesOfKey,
  DeleteSubKeysOf,
  Begin,
  Commit,
  Rollback,
  StatementCount
};

// Subkeys are listed in folded-name order and values in id order, which is creation order because
// UpsertValue keeps an existing value's row. The At forms find the key by folded path in the same
// statement, and the range deletes take the half-open path range that deleteTree builds.
const char* const kStatementText[StatementCount] = {
    "SELECT id FROM registry_keys WHERE folded_path = ?1",
    "SELECT 1 FROM registry_keys WHERE id = ?1",
    "INSERT INTO registry_keys(parent, name, folded_name, folded_path, class)"
    " VALUES (?1, ?2, ?3, ?4, ?5)",
    "SELECT class FROM registry_keys WHERE id = ?1",
    "SELECT type, data FROM registry_values WHERE key = ?1 AND folded_name = ?2",
    "SELECT v.type, v.data FROM registry_keys k JOIN registry_values v ON v.key = k.id"
    " WHERE k.folded_path = ?1 AND v.folded_name = ?2",
    "INSERT INTO registry_values(key, name, folded_name, type, data) VALUES (?1, ?2, ?3, ?4, ?5)"
    " ON CONFLICT(key, folded_name) DO UPDATE SET type = excluded.type, data = excluded.data",
    "DELETE FROM registry_values WHERE key = ?1 AND folded_name = ?2",
    "SELECT name, 0 FROM registry_keys WHERE parent = ?1 ORDER BY folded_name",
    "SELECT name, length(data) FROM registry_values WHERE key = ?1 ORDER BY id",
    "SELECT c.name FROM registry_keys k JOIN registry_keys c ON c.parent = k.id"
    " WHERE k.folded_path = ?1 ORDER BY c.folded_name",
    "SELECT v.name FROM registry_keys k JOIN registry_values v ON v.key = k.id"
    " WHERE k.folded_path = ?1 ORDER BY v.id",
    "DELETE FROM registry_keys WHERE folded_path >= ?1 AND folded_path < ?2",
    "DELETE FROM registry_values WHERE key IN"
    " (SELECT id FROM registry_keys WHERE folded_path >= ?1 AND folded_path < ?2)",
    "DELETE FROM registry_keys WHERE id = ?1",
    "DELETE FROM registry_values WHERE key = ?1",
    "DELETE FROM registry_keys WHERE parent = ?1",
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
};

// AUTOINCREMENT keeps SQLite from giving a deleted key's id to a new key, so checkAlive's test by
// id never matches a later key. The UNIQUE constraints make names unique per parent or key after
// folding, and the one on folded_path also serves the path lookups and range deletes.
const char kSchema[] =
    "CREATE TABLE IF NOT EXISTS registry_keys("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " parent INTEGER NOT NULL,"
    " name TEXT NOT NULL,"
    " folded_name BLOB NOT NULL,"
    " folded_path BLOB NOT NULL UNIQUE,"
    " class TEXT NOT NULL DEFAULT '',"
    " UNIQUE(parent, folded_name));"
    "CREATE TABLE IF NOT EXISTS registry_values("
    " id INTEGER PRIMARY KEY,"
    " key INTEGER NOT NULL,"
    " name TEXT NOT NULL,"
    " folded_name BLOB NOT NULL,"
    " type INTEGER NOT NULL,"
    " data BLOB NOT NULL,"
    " UNIQUE(key, folded_name));"
    "CREATE INDEX IF NOT EXISTS registry_values_by_key ON registry_values(key);";

// The low byte is the primary result code, so an extended code maps like its primary one; busy,
// locked, I/O and any other codes fall to cantWrite or cantRead, depending on whether the
// operation writes.
long statusOfSqlite(int code, bool writing) {
  switch (code & 0xFF) {
    case SQLITE_OK:
    case SQLITE_DONE:
    case SQLITE_ROW:
      return status::success;
    case SQLITE_NOMEM:
      return status::notEnoughMemory;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return status::accessDenied;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_SCHEMA:
    case SQLITE_ERROR:
      return status::badDatabase;
    case SQLITE_CANTOPEN:
      return status::cantOpen;
    default:
      return writing ? status::cantWrite : status::cantRead;
  }
}

std::string toUtf8(std::wstring_view text) { return TypesDll::detail::encodeUtf8(text); }

// Null text, as SQLite gives for a NULL column, reads as an empty name.
std::wstring fromUtf8(const unsigned char* text, int bytes) {
  if (text == nullptr) return {};
  return TypesDll::detail::decodeUtf8(
      std::string_view(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes)));
}

// Counts UTF-16 units, so a character beyond U+FFFF counts 2 toward the name-length limits.
std::size_t utf16Length(std::wstring_view text) { return TypesDll::detail::utf16UnitCount(text); }

// A prepared statement in use: bindings are cleared and the statement reset when it goes out of
// scope, so a cached statement never holds a read lock or a stale binding.
class Use {
public:
  explicit Use(sqlite3_stmt* statement) : statement_(statement) {}
  ~Use() {
    if (statement_ != nullptr) {
      sqlite3_reset(statement_);
      sqlite3_clear_bindings(statement_);
    }
  }
  Use(const Use&) = delete;
  Use& operator=(const Use&) = delete;

  sqlite3_stmt* get() const { return statement_; }
  void bind(int index, std::int64_t value) { sqlite3_bind_int64(statement_, index, value); }
  // The length is passed, so the bytes are taken as they are, embedded NULs included;
  // SQLITE_TRANSIENT makes SQLite copy them, so a temporary string may be bound.
  void bindText(int index, const std::string& text) {
    sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
  }
  void bindBlob(int index, std::string_view bytes) {
    // A zero-length blob still binds as a blob, never as NULL.
    sqlite3_bind_blob(statement_, index, bytes.empty() ? "" : bytes.data(),
                      static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
  }
  // Returns SQLite's code as it is: SQLITE_ROW per row, SQLITE_DONE at the end.
  int step() { return sqlite3_step(statement_); }

private:
  sqlite3_stmt* statement_;
};

class Store {
public:
  static Store& instance() {
    // Never destroyed: handles and statements may still be in use while static objects of other
    // libraries are torn down.
    static Store* store = new Store();
    return *store;
  }

  // Every public operation holds this for its whole call, except closeKey on a predefined root; it
  // guards the connection, the statements, the handle set and the handles' name lists.
  std::mutex mutex;

  // Makes the connection match the store file named now. Without `forWriting`, a store file that
  // does not exist yet is no error: `db` stays null and the store reads as empty.
  long connect(bool forWriting) {
    // getpid is a system call; the fork handler tells when it is worth asking.
    const pid_t pid = forked_.load(std::memory_order_relaxed) ? ::getpid() : pid_;
    // When TYPESDLL_REGISTRY still names the path in use, storePath is not called and `path` stays
    // empty; samePath then keeps path_ unchanged.
    const char* named = std::getenv("TYPESDLL_REGISTRY");
    const bool samePath = named != nullptr && *named != '\0' && path_ == named;
    const std::string path = samePath ? std::string() : storePath();
    // A new process after fork, or a different store file, drops the connection and statements and
    // bumps generation_, which invalidates every open handle. pid_ starts at 0 and forked_ at
    // true, so the first call always goes through here.
    if (pid != pid_ || (!samePath && path != path_)) {
      // A connection inherited through fork must not be used or closed by the child.
      if (db_ != nullptr && pid == pid_) closeConnection();
      db_ = nullptr;
      statements_.assign(StatementCount, nullptr);
      if (!samePath) path_ = path;
      pid_ = pid;
      forked_.store(false, std::memory_order_relaxed);
      ++generation_;
    }
    // Empty when neither TYPESDLL_REGISTRY nor XDG_CONFIG_HOME nor HOME gives a location.
    if (path_.empty()) return status::cantOpen;
    if (db_ != nullptr) {
      // A read-only connection is reopened when writing is asked for, since the file may have
      // become writable; the generation is kept, so handles stay valid.
      if (!forWriting || !readOnly_) return status::success;
      closeConnection();
    }
    struct stat info {};
    const bool exists = ::stat(path_.c_str(), &info) == 0;
    if (!exists && !forWriting) return status::success;
    // Only a write creates a missing store file, and its folders are made first.
    if (!exists) makeParentFolders(path_);

    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (exists ? 0 : SQLITE_OPEN_CREATE);
    // Read-write first, creating the file when it is missing, then read-only; the last argument
    // names the SQLite VFS to use.
    int rc = sqlite3_open_v2(path_.c_str(), &db, flags, sqliteFaultLayerName());
    if (rc != SQLITE_OK) {
      // A failed open can still hand back a connection object, which is closed before the retry.
      sqlite3_close_v2(db);
      db = nullptr;
      rc = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                           sqliteFaultLayerName());
      if (rc != SQLITE_OK) {
        sqlite3_close_v2(db);
        return status::cantOpen;
      }
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Extended codes are turned off, so steps report primary result codes.
    sqlite3_extended_result_codes(db, 0);
    db_ = db;
    // Asked of SQLite, so it covers both the read-only retry and a read-write open that SQLite
    // downgraded.
    readOnly_ = sqlite3_db_readonly(db, "main") == 1;
    const long prepared = prepareStore();
    if (prepared != status::success) {
      closeConnection();
      return prepared;
    }
    // The connection is kept so that reads go on; only this write is refused.
    if (forWriting && readOnly_) return status::accessDenied;
    return status::success;
  }

  bool hasDatabase() const { return db_ != nullptr; }
  std::uint64_t generation() const { return generation_; }
  sqlite3_stmt* statement(Statement which) const { return statements_[which]; }

  // Rows changed through this connection since it opened; enumName compares it to tell whether
  // this process changed the store.
  std::int64_t localChanges() const { return sqlite3_total_changes64(db_); }

  // BEGIN IMMEDIATE takes the write lock at once; the busy timeout lets it wait up to
  // kBusyTimeoutMs for another process's write.
  long begin() {
    Use use(statement(Begin));
    return statusOfSqlite(use.step(), true);
  }
  // A failed commit is rolled back here, and the failing code is mapped as a write.
  long commit() {
    Use use(statement(Commit));
    const int rc = use.step();
    if (rc != SQLITE_DONE) {
      rollback();
      return statusOfSqlite(rc, true);
    }
    return status::success;
  }
  void rollback() {
    // With autocommit back on, no transaction is open, so a rollback after a commit that already
    // rolled back does nothing.
    if (sqlite3_get_autocommit(db_) != 0) return;
    Use use(statement(Rollback));
    use.step();
  }

  // The live OpenKey pointers; resolve checks membership before dereferencing a handle, so a
  // closed or unknown handle gives invalidHandle.
  std::unordered_set<OpenKey*> handles;

private:
  // The child-side fork handler only raises forked_; the next connect then compares getpid with
  // pid_.
  Store() : statements_(StatementCount, nullptr) {
    ::pthread_atfork(nullptr, nullptr, [] { forked_.store(true, std::memory_order_relaxed); });
  }

  // Starts true so that the first connect asks getpid.
  static inline std::atomic<bool> forked_{true};

  // XDG_CONFIG_HOME counts only when it is an absolute path; otherwise HOME/.config is used, and
  // with neither the path is empty.
  static std::string storePath() {
    if (const char* named = std::getenv("TYPESDLL_REGISTRY"); named != nullptr && *named != '\0') {
      return named;
    }
    std::string config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg == '/') {
      config = xdg;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
      config = std::string(home) + "/.config";
    } else {
      return {};
    }
    return config + "/Morvik/registry.db";
  }

  // Makes every folder above the file, skipping the leading slash: "/a/b/c.db" gives mkdir "/a"
  // and "/a/b". Failures such as an existing folder are ignored; a real problem shows when the
  // open fails.
  static void makeParentFolders(const std::string& file) {
    for (std::size_t slash = file.find('/', 1); slash != std::string::npos;
         slash = file.find('/', slash + 1)) {
      ::mkdir(file.substr(0, slash).c_str(), 0700);
    }
  }

  // Statements are finalized before the connection closes; finalizing a null statement does
  // nothing.
  void closeConnection() {
    for (sqlite3_stmt*& statement : statements_) {
      sqlite3_finalize(statement);
      statement = nullptr;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }

  int schemaVersion() {
    sqlite3_stmt* version = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &version, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(version);
    const int schema = rc == SQLITE_ROW ? sqlite3_column_int(version, 0) : -1;
    sqlite3_finalize(version);
    return schema;
  }

  // A store is only ever set up in a new, empty database file, never inside someone else's.
  bool isEmptyDatabase() {
    sqlite3_stmt* count = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT count(*) FROM sqlite_master", -1, &count, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(count);
    const bool empty = rc == SQLITE_ROW && sqlite3_column_int64(count, 0) == 0;
    sqlite3_finalize(count);
    return empty;
  }

  long prepareStore() {
    int schema = schemaVersion();
    // Set up only in a writable file that is empty and at version 0; the journal mode is switched
    // before the transaction, as WAL cannot be set inside one.
    if (schema == 0 && !readOnly_ && isEmptyDatabase()) {
      // WAL lets readers go on while another process writes; NORMAL synchronisation keeps the
      // store consistent after a crash and spares a flush to disk per write.
      sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
      int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
      if (rc == SQLITE_OK) rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
      if (rc == SQLITE_OK) rc = insertRoots();
      if (rc == SQLITE_OK) rc = setSchemaVersion(kSchemaVersion);
      if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
      if (rc != SQLITE_OK) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return statusOfSqlite(rc, true);
      }
      // Read again so the checks below see version 2.
      schema = schemaVersion();
    }
    if (schema == kPartialFoldSchemaVersion && !readOnly_) {
      const int rc = refoldNames();
      if (rc != SQLITE_OK) return statusOfSqlite(rc, true);
      schema = schemaVersion();
    }
    if (schema < 0) return status::badDatabase;
    // Version 0 with no tables (an empty file that could not be set up) reads as a missing store;
    // version 0 with tables is some other database.
    if (schema == 0) return isEmptyDatabase() ? status::fileNotFound : status::badDatabase;
    // A store of the older folding that this process may not change is read as it is: only names
    // whose folding has changed since are missed.
    if (schema != kSchemaVersion && !(schema == kPartialFoldSchemaVersion && readOnly_)) {
      return status::badDatabase;
    }
    // The synchronous setting belongs to the connection, so it is set on every open.
    sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    for (int i = 0; i < StatementCount; ++i) {
      // On failure, the statements already prepared stay in statements_ and are finalized when
      // connect calls closeConnection.
      const int rc = sqlite3_prepare_v3(db_, kStatementText[i], -1, SQLITE_PREPARE_PERSISTENT,
                                        &statements_[i], nullptr);
      if (rc != SQLITE_OK) return statusOfSqlite(rc, false);
    }
    return status::success;
  }

  int setSchemaVersion(int version) {
    const std::string pragma = "PRAGMA user_version=" + std::to_string(version);
    return sqlite3_exec(db_, pragma.c_str(), nullptr, nullptr, nullptr);
  }

  // Brings a store of the older folding up to date in one transaction: every key and value gets
  // the folded name of the registry's table. Names that the table now makes one name (for example
  // a value "\u1F00" beside "\u1F08") become one: the one created first stays, a later key's
  // subkeys and values move into it, and a later value of the same name is dropped.
  int refoldNames() {
    // The write lock is taken before the version is read again, so two processes cannot both
    // rewrite.
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    // Another process may have done it meanwhile.
    if (schemaVersion() == kPartialFoldSchemaVersion) rc = rewriteFoldedNames();
    if (rc == SQLITE_OK) rc = setSchemaVersion(kSchemaVersion);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
  }

  // type is 0 for keys; name and extra hold the raw bytes as stored.
  struct Row {
    std::int64_t id;
    std::int64_t owner;  // the parent key of a key, the key of a value
    std::string name;    // UTF-8
    std::string extra;   // the class of a key, the data of a value
    std::int64_t type;
  };

  // Every column is read as raw bytes through column_blob, text included; rc is reset to SQLITE_OK
  // after each row so the loop goes on, and SQLITE_DONE at the end counts as success.
  int readRows(const char* query, std::vector<Row>& rows) {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db_, query, -1, &select, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(select)) == SQLITE_ROW) {
      const auto bytes = [select](int column) {
        const void* data = sqlite3_column_blob(select, column);
        const int size = sqlite3_column_bytes(select, column);
        return data == nullptr ? std::string() : std::string(static_cast<const char*>(data), size);
      };
      rows.push_back({sqlite3_column_int64(select, 0), sqlite3_column_int64(select, 1), bytes(2),
                      bytes(3), sqlite3_column_int64(select, 4)});
      rc = SQLITE_OK;
    }
    sqlite3_finalize(select);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  // Reads every key and value into memory, empties both tables and inserts the rows again with
  // their old ids and the new folded names, all inside refoldNames' transaction.
  int rewriteFoldedNames() {
    std::vector<Row> keys;
    std::vector<Row> values;
    int rc = readRows("SELECT id, parent, name, class, 0 FROM registry_keys ORDER BY id", keys);
    if (rc == SQLITE_OK) {
      rc = readRows("SELECT id, key, name, data, type FROM registry_values ORDER BY id", values);
    }
    if (rc == SQLITE_OK) {
      rc = sqlite3_exec(db_, "DELETE FROM registry_values; DELETE FROM registry_keys;", nullptr,
                        nullptr, nullptr);
    }
    sqlite3_stmt* insertKey = nullptr;
    sqlite3_stmt* insertValue = nullptr;
    if (rc == SQLITE_OK) {
      rc = sqlite3_prepare_v2(db_,
                              "INSERT INTO registry_keys(id, parent, name, folded_name, folded_path,"
                              " class) VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                              -1, &insertKey, nullptr);
    }
    if (rc == SQLITE_OK) {
      rc = sqlite3_prepare_v2(db_,
                              "INSERT INTO registry_values(id, key, name, folded_name, type, data)"
                              " VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                              -1, &insertValue, nullptr);
    }
    // Keys come parents first: a key is always created after its parent.
    std::unordered_map<std::int64_t, std::int64_t> keptKey;  // every key id -> the id that stays
    std::unordered_map<std::int64_t, std::string> foldedPaths;
    std::map<std::pair<std::int64_t, std::string>, std::int64_t> keyNamed;
    for (const Row& key : keys) {
      if (rc != SQLITE_OK) break;
      std::int64_t parent = 0;
      if (key.owner != 0) {
        // A key whose parent was not kept (absent, or itself dropped) is left out together with
        // everything under it.
        const auto found = keptKey.find(key.owner);
        if (found == keptKey.end()) continue;  // under no key: nobody can reach it
        parent = found->second;
      }
      const std::string folded = foldedName(TypesDll::detail::decodeUtf8(key.name));
      // keyNamed is keyed by the kept parent and the new folded name. When keys 5 and 9 under one
      // parent fold alike, keptKey[9] becomes 5 and no row is written for 9, so a child of 9 is
      // inserted under parent 5.
      const auto [named, added] = keyNamed.emplace(std::pair(parent, folded), key.id);
      keptKey[key.id] = named->second;
      if (!added) continue;
      // A root has parent 0, so its path is its folded name alone; parents come before children,
      // so foldedPaths[parent] is always filled by then.
      const std::string path = parent == 0 ? folded : foldedPaths[parent] + separatorBytes() + folded;
      foldedPaths[key.id] = path;
      Use use(insertKey);
      use.bind(1, key.id);
      use.bind(2, parent);
      use.bindText(3, key.name);
      use.bindBlob(4, folded);
      use.bindBlob(5, path);
      use.bindText(6, key.extra);
      rc = use.step() == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db_);
    }
    std::set<std::pair<std::int64_t, std::string>> valueNames;
    // A value follows its key to the kept key; of values that fold alike there, the one with the
    // lowest id is kept.
    for (const Row& value : values) {
      if (rc != SQLITE_OK) break;
      const auto key = keptKey.find(value.owner);
      if (key == keptKey.end()) continue;
      const std::string folded = foldedName(TypesDll::detail::decodeUtf8(value.name));
      if (!valueNames.emplace(key->second, folded).second) continue;
      Use use(insertValue);
      use.bind(1, value.id);
      use.bind(2, key->second);
      use.bindText(3, value.name);
      use.bindBlob(4, folded);
      use.bind(5, value.type);
      use.bindBlob(6, value.extra);
      rc = use.step() == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db_);
    }
    sqlite3_finalize(insertKey);
    sqlite3_finalize(insertValue);
    return rc;
  }

  // ?3 serves both as folded name and as folded path, since a root has no parent; OR IGNORE leaves
  // a root already present untouched.
  int insertRoots() {
    sqlite3_stmt* insert = nullptr;
    int rc = sqlite3_prepare_v2(db_,
                                "INSERT OR IGNORE INTO registry_keys(id, parent, name, folded_name,"
                                " folded_path) VALUES (?1, 0, ?2, ?3, ?3)",
                                -1, &insert, nullptr);
    for (const Root& root : kRoots) {
      if (rc != SQLITE_OK) break;
      Use use(insert);
      use.bind(1, root.id);
      use.bindText(2, toUtf8(root.name));
      use.bindBlob(3, foldedName(root.name));
      rc = use.step() == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db_);
    }
    sqlite3_finalize(insert);
    return rc;
  }

  sqlite3* db_ = nullptr;
  bool readOnly_ = false;
  std::string path_;
  pid_t pid_ = 0;
  std::uint64_t generation_ = 0;
  std::vector<sqlite3_stmt*> statements_;
};

// Accepts a predefined handle both as its 32-bit number and sign-extended: on 64 bits, 0x80000000
// may arrive as 0xFFFFFFFF80000000.
const Root* rootOf(HKEY key) {
  const auto value = reinterpret_cast<std::uintptr_t>(key);
  for (const Root& root : kRoots) {
    const auto signExtended =
        static_cast<std::uintptr_t>(static_cast<std::intptr_t>(static_cast<std::int32_t>(root.handleValue)));
    if (value == signExtended || value == root.handleValue) return &root;
  }
  return nullptr;
}

// A root resolves without the database, with every right and the folded form of its name; any
// other handle must be in the handle set and of the current generation.
long resolve(Store& store, HKEY key, KeyRef& ref) {
  if (const Root* root = rootOf(key)) {
    ref.id = root->id;
    ref.access = access::all;
    ref.foldedPath = foldedName(root->name);
    ref.open = nullptr;
    return status::success;
  }
  auto* open = reinterpret_cast<OpenKey*>(key);
  if (key == nullptr || store.handles.count(open) == 0) return status::invalidHandle;
  if (open->generation != store.generation()) return status::invalidHandle;
  ref.id = open->id;
  ref.access = open->access;
  ref.foldedPath = open->foldedPath;
  ref.open = open;
  return status::success;
}

bool keyExists(Store& store, std::int64_t id) {
  Use use(store.statement(KeyExists));
  use.bind(1, id);
  return use.step() == SQLITE_ROW;
}

// For a handle of this process, the key may have been deleted since it was opened.
long checkAlive(Store& store, const KeyRef& ref) {
  if (ref.open == nullptr || !store.hasDatabase()) return status::success;
  return keyExists(store, ref.id) ? status::success : status::keyDeleted;
}

// The parent's path, the separator unit and the folded step: parent P and step "Sub" give P, 0x00
// 0x5C, then the folded form of "Sub".
std::string childPath(const std::string& parentPath, std::wstring_view step) {
  return parentPath + separatorBytes() + foldedName(step);
}

// With no steps, the key's own path.
std::string foldedPathBelow(const KeyRef& ref, const std::vector<std::wstring_view>& steps) {
  std::string folded = ref.foldedPath;
  for (const std::wstring_view step : steps) folded = childPath(folded, step);
  return folded;
}

// The store connected for reading and the key handle resolved; with a path, also its steps.
long connectAndResolve(Store& store, HKEY key, KeyRef& ref) {
  const long rc = store.connect(false);
  return rc == status::success ? resolve(store, key, ref) : rc;
}

// Resolves first; the path is split into steps only when that succeeded.
long connectAndResolve(Store& store, HKEY key, std::wstring_view path, KeyRef& ref,
                       std::vector<std::wstring_view>& steps) {
  const long rc = connectAndResolve(store, key, ref);
  return rc == status::success ? splitKeyPath(path, steps) : rc;
}

// Runs one statement that changes the store.
long runChange(Use& use) {
  // Success only on SQLITE_DONE; any other code is mapped as a write failure.
  const int step = use.step();
  return step == SQLITE_DONE ? status::success : statusOfSqlite(step, true);
}

// Every write is one transaction on a key that must still exist: `write` runs inside it, and any
// failure rolls the whole write back. Connecting for writing may replace a read-only connection;
// handles stay valid.
template <typename Write>
long inWriteTransaction(Store& store, const KeyRef& ref, Write&& write) {
  // checkAlive runs after BEGIN IMMEDIATE has taken the write lock, so no other process can delete
  // the key between the check and the write.
  long rc = store.connect(true);
  if (rc != status::success) return rc;
  if ((rc = store.begin()) != status::success) return rc;
  rc = checkAlive(store, ref);
  if (rc == status::success) rc = write();
  if (rc == status::success) rc = store.commit();
  if (rc != status::success) store.rollback();
  return rc;
}

// The id of the key with this folded path; 0 when there is none.
long findKey(Store& store, const std::string& foldedPath, std::int64_t& id) {
  // id 0 means not found; no key has that id, as the roots take 1 to 4 and later ids are higher.
  Use use(store.statement(FindKey));
  use.bindBlob(1, foldedPath);
  const int rc = use.step();
  if (rc == SQLITE_ROW) {
    id = sqlite3_column_int64(use.get(), 0);
    return status::success;
  }
  id = 0;
  return rc == SQLITE_DONE ? status::success : statusOfSqlite(rc, false);
}

// Removes view64 from the stored access; the handle set owns the new OpenKey until closeKey.
HKEY newHandle(Store& store, std::int64_t id, unsigned long access, std::string foldedPath) {
  auto open = std::make_unique<OpenKey>();
  open->generation = store.generation();
  open->id = id;
  open->access = access;
  open->foldedPath = std::move(foldedPath);
  OpenKey* raw = open.release();
  store.handles.insert(raw);
  return reinterpret_cast<HKEY>(raw);
}

// Lists a key's names. A handle keeps the list while it walks the names with rising indexes, so the
// walk reads the store once and sees one consistent list; index 0, and any change this process
// makes to the store, list them afresh.
long fillNames(Store& store, const KeyRef& ref, bool values, NameList& list) {
  // The count is read before listing, so it matches the list it is stored with.
  const std::int64_t changes = store.localChanges();
  list = NameList{};
  Use use(store.statement(values ? ListValues : ListSubKeys));
  use.bind(1, ref.id);
  int rc;
  while ((rc = use.step()) == SQLITE_ROW) {
    std::wstring name = fromUtf8(sqlite3_column_text(use.get(), 0), sqlite3_column_bytes(use.get(), 0));
    list.maxNameLength = std::max(list.maxNameLength, static_cast<unsigned long>(utf16Length(name)));
    list.maxDataLength =
        std::max(list.maxDataLength, static_cast<unsigned long>(sqlite3_column_int64(use.get(), 1)));
    list.names.push_back(std::move(name));
  }
  if (rc != SQLITE_DONE) {
    list = NameList{};
    return statusOfSqlite(rc, false);
  }
  list.filled = true;
  list.localChanges = changes;
  return status::success;
}

// Values need queryValue and subkeys enumerateSubKeys; without a store file every index gives
// noMoreItems.
long enumName(HKEY key, unsigned long index, bool values, std::wstring& name) {
  Store& store = Store::instance();
  std::lock_guard lock(store.mutex);
  KeyRef ref;
  long rc = connectAndResolve(store, key, ref);
  if (rc != status::success) return rc;
  const unsigned long needed = values ? access::queryValue : access::enumerateSubKeys;
  if ((ref.access & needed) != needed) return status::accessDenied;
  if (!store.hasDatabase()) return status::noMoreItems;
  NameList local;
  // A root keeps no list between calls, so each call lists it afresh.
  NameList& list = ref.open != nullptr ? (values ? ref.open->values : ref.open->subKeys) : local;
  // Index 0 lists afresh unless queryKeyInfo has just filled the list. Index 1 onward reuses the
  // list while the change count stands; after a setValue by this process the count differs and the
  // list is read again.
  const bool fresh = (index != 0 || list.unread) && list.filled &&
                     list.localChanges == store.localChanges();
  list.unread = false;
  if (!fresh) {
    if ((rc = checkAlive(store, ref)) != status::success) return rc;
    if ((rc = fillNames(store, ref, values, list)) != status::success) return rc;
  }
  if (index >= list.names.size()) return status::noMoreItems;
  name = list.names[index];
  return status::success;
}

}  // namespace

long openKey(HKEY parent, std::wstring_view path, unsigned long desired, HKEY& result) {
  result = nullptr;
  Store& store = Store::instance();
  std::lock_guard lock(store.mutex);
  KeyRef ref;
  std::vector<std::wstring_view> steps;
  long rc = connectAndResolve(store, parent, path, ref, steps);
  if (rc != status::success) return rc;
  // An empty path on a predefined root hands back the root itself, without a new handle; an empty
  // path on an open handle opens a second handle to the same key.
  if (steps.empty() && ref.open == nullptr) {
    // A predefined root opened again is the root itself.
    result = parent;
    return status::success;
  }
  // Without a store file, nothing below a root exists.
  if (!store.hasDatabase()) return status::fileNotFound;
  if ((rc = checkAlive(store, ref)) != status::success) return rc;
  std::string folded = foldedPathBelow(ref, steps);
  std::int64_t id = ref.id;
  if (!steps.empty()) {
    if ((rc = findKey(store, folded, id)) != status::success) return rc;
    if (id == 0) return status::fileNotFound;
  }
  // The handle is made only after the key was found, so a failure leaves `result` null.
  result = newHandle(store, id, desired & ~access::view64, std::move(folded));
  return status::success;
}

// Makes each missing step below the parent in one transaction; keys already present keep their
// class, and only new keys get keyClass.
long createKey(HKEY parent, std::wstring_view path, std::wstring_view keyClass,
               unsigned long desired, HKEY& result) {
  result = nullptr;
  Store& store = Store::instance();
  std::lock_guard lock(store.mutex);
  KeyRef ref;
  std::vector<std::wstring_view> steps;
  long rc = connectAndResolve(store, parent, path, ref, steps);
  if (rc != status::success) return rc;
  if (steps.empty() && ref.open == nullptr) {
    result = parent;
    return status::success;
  }
  // createSubKey is needed only when a step may be created; an empty path on a handle still checks
  // in a transaction that its key is alive.
  if ((ref.access & access::createSubKey) == 0 && !steps.empty()) return status::accessDenied;
  std::int64_t id = ref.id;
  std::string folded = ref.foldedPath;
  rc = inWriteTransaction(store, ref, [&] {
    const std::string classText = toUtf8(keyClass);
    for (const std::wstring_view step : steps) {
      folded = childPath(folded, step);
      std::int64_t child = 0;
      if (const long found = findKey(store, folded, child); found != status::success) return found;
      if (child == 0) {
        Use use(store.statement(InsertKey));
        use.bind(1, id);
        use.bindText(2, toUtf8(step));
        use.bindBlob(3, foldedName(step));
        use.bindBlob(4, folded);
        use.bindText(5, classText);
        if (const long inserted = runChange(use); inserted != status::success) return inserted;
        // The id of the row just inserted becomes the parent of the next step.
        child = sqlite3_last_insert_rowid(sqlite3_db_handle(use.get()));
      }
      id = child;
    }
    return status::success;
  });
  if (rc != status::success) return rc;
  // The handle is made after the commit, so a rolled-back create hands out none.
  result = newHandle(store, id, desired & ~access::view64, std::move(folded));
  return status::success;
}

// A predefined root needs no lock and always closes; the handle set decides whether any other
// handle is valid, before it is deleted.
long closeKey(HKEY key) {
  if (rootOf(key) != nullptr) return status::success;
  Store& store = Store::instance();
  std::lock_guard lock(store.mutex);
  auto* open = reinterpret_cast<OpenKey*>(key);
  if (key == nullptr || store.handles.erase(open) == 0) return status::invalidHandle;
  delete open;
  return status::success;
}

// The type and bytes of the value a lookup statement found; a missing value is told apart from
// a key that was deleted meanwhile.
long readValueRow(Store& store, const KeyRef& ref, Use& use, unsigned long& type,
                  std::string& data) {
  // A row gives the type and bytes, an empty blob as empty data; no row is fileNotFound if the key
  // still exists, keyDeleted otherwise.
  const int step = use.step();
  if (step == SQLITE_ROW) {
    type = static_cast<unsigned long>(sqlite3_column_int64(use.get(), 0));
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(use.get(), 1));
    const int size = sqlite3_column_bytes(use.get(), 1);
    data.assign(bytes == nullptr ? "" : bytes, static_cast<std::size_t>(size));
    return status::success;
  }
  if (step != SQLITE_DONE) return statusOfSqlite(step, false);
  return checkAlive(store, ref) == status::success ? status::fileNotFound : status::keyDeleted;
}

// The name length is checked before the store is touched; without a store file no value exists.
long queryValue(HKEY key, std::wstring_view name, unsigned long& type, std::string& data) {
  Store& store = Store::instance();
  std::lock_guard lock(store.mutex);
  KeyRef ref;
  if (const long rc = connectAndResolve(store, key, ref); rc != status::success) return rc;
  if ((ref.access & access::queryValue) == 0) return status::accessDenied;
  if (utf16Length(name) > maxValueNameLength) return status::invalidParameter;
  if (!store.hasDatabase()) return status::fileNotFound;
  Use use(store.statement(FindValue));
  use.bind(1, ref.id);
  use.bindBlob(2, foldedName(name));
  return readValueRow(store, ref, use, type, data);
}

// The handle's queryValue right is required only when no path follows it; a predefined root has
// every right.
long getValue(HKEY key, std::wstring_view path, std::wstring_view name, unsigned long& type,
              std::string& data) {
  Store& store = Store::instance();
  std::lock_guard lock(store.mutex);
  KeyRef ref;
  std::vector<std::wstring_view> steps;
  if (const long rc = connectAndResolve(store, key, path, ref, steps); rc != status::success) {
    return rc;
  }
  if (ref.open != nullptr && (ref.access & access::queryValue) == 0 && steps.empty()) {
    return status::accessDenied;
  }
  if (utf16Length(name) > maxValueNameLength) return status::invalidParameter;
  if (!store.hasDatabase()) return status::fileNotFound;
  // The lookup goes by path: a handle's key must be checked, or a new key of its name would do.
  if (const long rc = checkAlive(store, ref); rc != status::success) return rc;
  Use use(store.statement(FindValueAt));
  use.bindBlob(1, foldedPathBelow(ref, steps));
  use.bindBlob(2, foldedName(name));
  return readValueRow(store, ref, use, type, data);
}

// No store-file check: connecting for writing creates the file and sets it up.
long setValue(HKEY key, std::wstring_view name, unsigned long type, std::string_view data) {
  Store& store = Store::instance();
  std::lock_guard lock(store.mutex);
  KeyRef ref;
  if (const long rc = connectAndResolve(store, key, ref); rc != status::success) return rc;
  if ((ref.access & access::setValue) == 0) return status::accessDenied;
  if (utf16Length(name) > maxValueNameLength) return status::invalidParameter;
  return inWriteTransaction(store, ref, [&] {
    Use use(store.statement(UpsertValue));
    use.bind(1, ref.id);
    use.bindText(2, toUtf8(name));
    use.bindBlob(3, foldedName(name));
    use.bind(4, static_cast<std::int64_t>(type));
    // An existing value of the same folded name keeps its row, so its id, listing place and stored
    // name stay, and only type and data change.
    use.bindBlob(5, data);
    return runChange(use);
  });
}

// Without a store file no value exists to delete.
long deleteValue(HKEY key, std::wstring_view name) {
  Store& store = Store::instance();
  std::lock_guard lock(store.mutex);
  KeyRef ref;
  if (const long rc = connectAndResolve(store, key, ref); rc != status::success) return rc;
  if ((ref.access & access::setValue) == 0) return status::accessDenied;
  if (utf16Length(name) > maxValueNameLength) return status::invalidParameter;
  if (!store.hasDatabase()) return status::fileNotFound;
  return inWriteTransaction(store, ref, [&] {
    Use use(store.statement(DeleteValueRow));
    use.bind(1, ref.id);
    use.bindBlob(2, foldedName(name));
    const long rc = runChange(use);
    if (rc != status::success) return rc;
    // No row deleted means no value of that name; the transaction then rolls back with nothing
    // changed.
    return sqlite3_changes(sqlite3_db_handle(use.get())) == 0 ? status::fileNotFound
                                                              : status::success;
  });
}

// Deletes the key named by the path and everything below it; with an empty path, the handle's key
// is emptied of subkeys and values but stays.
long deleteTree(HKEY key, std::wstring_view path) {
  Store& store = Store::instance();
  std::lock_guard lock(store.mutex);
  KeyRef ref;
  std::vector<std::wstring_view> steps;
  if (const long rc = connectAndResolve(store, key, path, ref, steps); rc != status::success) {
    return rc;
  }
  constexpr unsigned long needed = access::remove | access::enumerateSubKeys | access::queryValue;
  if ((ref.access & needed) != needed) return status::accessDenied;
  // Without a store file, emptying a handle's key succeeds at once, but a path names a key that
  // does not exist.
  if (!store.hasDatabase()) return steps.empty() ? status::success : status::fileNotFound;
  return inWriteTransaction(store, ref, [&] {
    const std::string folded = foldedPathBelow(ref, steps);
    std::int64_t id = ref.id;
    if (!steps.empty()) {
      const long rc = findKey(store, folded, id);
      if (rc != status::success) return rc;
      if (id == 0) return status::fileNotFound;
    }
    // Everything below the key: paths that start with the key's path and a separator.
    const std::string from = folded + separatorBytes();
    std::string to = from;
    // Raising the separator's last byte from 0x5C to 0x5D gives the first bytes past every path
    // that starts with `from`, so the half-open range holds exactly the keys below.
    to.back() = static_cast<char>(to.back() + 1);
    long rc = status::success;
    const auto run = [&store, &rc](Statement which, auto&& bind) {
      if (rc != status::success) return;
      Use use(store.statement(which));
      bind(use);
      rc = runChange(use);
    };
    const auto range = [&](Use& use) {
      use.bindBlob(1, from);
      use.bindBlob(2, to);
    };
    const auto byId = [id](Use& use) { use.bind(1, id); };
    // Values below go first, as their statement finds the keys by path; then the keys below, then
    // the key's own values, and the key's row only when the path named it. After a failure, run
    // skips every later statement.
    run(DeleteValuesUnder, range);
    run(DeleteKeysUnder, range);
    run(DeleteValuesOfKey, byId);
    if (!steps.empty()) run(DeleteKeyRow, byId);
    return rc;
  });
}

// Fills the handle's name lists and reads the counts and longest lengths from them; a missing
// class row leaves the class empty. Without a store file the key reads as empty.
long queryKeyInfo(HKEY key, KeyInfo& info) {
  info = KeyInfo{};
  Store& store = Store::instance();
  std::lock_guard lock(store.mutex);
  KeyRef ref;
  long rc = connectAndResolve(store, key, ref);
  if (rc != status::success) return rc;
  if ((ref.access & access::queryValue) == 0) return status::accessDenied;
  if (!store.hasDatabase()) return status::success;
  if ((rc = checkAlive(store, ref)) != status::success) return rc;
  NameList localSubKeys;
  NameList localValues;
  NameList& subKeys = ref.open != nullptr ? ref.open->subKeys : localSubKeys;
  NameList& values = ref.open != nullptr ? ref.open->values : localValues;
  if ((rc = fillNames(store, ref, false, subKeys)) != status::success) return rc;
  if ((rc = fillNames(store, ref, true, values)) != status::success) return rc;
  {
    Use use(store.statement(KeyClass));
    use.bind(1, ref.id);
    if (use.step() == SQLITE_ROW) {
      info.keyClass =
          fromUtf8(sqlite3_column_text(use.get(), 0), sqlite3_column_bytes(use.get(), 0));
    }
  }
  // Marked unread so the next enumeration at index 0 reuses these lists instead of reading them
  // again.
  subKeys.unread = values.unread = true;
  info.subKeyCount = static_cast<unsigned long>(subKeys.names.size());
  info.maxSubKeyNameLength = subKeys.maxNameLength;
  info.valueCount = static_cast<unsigned long>(values.names.size());
  info.maxValueNameLength = values.maxNameLength;
  info.maxValueDataLength = values.maxDataLength;
  return status::success;
}

// The access argument is not used, and no right of the handle is checked; names come as UTF-8 and
// follow the order of the At statements.
long listNames(HKEY key, std::wstring_view path, unsigned long /*access*/, bool values,
               std::vector<std::string>& names) {
  names.clear();
  Store& store = Store::instance();
  std::lock_guard lock(store.mutex);
  KeyRef ref;
  std::vector<std::wstring_view> steps;
  long rc = connectAndResolve(store, key, path, ref, steps);
  if (rc != status::success) return rc;
  if (!store.hasDatabase()) return steps.empty() ? status::success : status::fileNotFound;
  if ((rc = checkAlive(store, ref)) != status::success) return rc;
  Use use(store.statement(values ? ListValuesAt : ListSubKeysAt));
  use.bindBlob(1, foldedPathBelow(ref, steps));
  int step;
  while ((step = use.step()) == SQLITE_ROW) {
    const auto* text = sqlite3_column_text(use.get(), 0);
    const int bytes = sqlite3_column_bytes(use.get(), 0);
    std::string_view name(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes));
    // 7-bit names pass as stored; others take the decoding and encoding a walk gives them, so
    // both answer the same bytes.
    if (std::any_of(name.begin(), name.end(), [](char c) { return (c & 0x80) != 0; })) {
      names.push_back(toUtf8(fromUtf8(text, bytes)));
    } else {
      names.emplace_back(name);
    }
  }
  return step == SQLITE_DONE ? status::success : statusOfSqlite(step, false);
}

// Walks subkeys through enumName, which keeps the handle's list between rising indexes.
long enumSubKey(HKEY key, unsigned long index, std::wstring& name) {
  return enumName(key, index, false, name);
}

long enumValue(HKEY key, unsigned long index, std::wstring& name) {
  return enumName(key, index, true, name);
}

}  // namespace TypesDll::platform::registry
