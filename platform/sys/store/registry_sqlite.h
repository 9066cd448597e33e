#pragma once
// Internal to the registry store: a prepared statement that finalizes itself, and a
// transaction that rolls back unless committed.
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sys::regdb {

class Statement {
  public:
    Statement(sqlite3* db, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    Statement& Bind(int index, std::int64_t v);
    Statement& Bind(int index, std::string_view text);
    Statement& BindBlob(int index, const std::vector<unsigned char>& bytes);
    Statement& BindNull(int index);
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    std::int64_t Int(int column) const;
    std::string Text(int column) const;
    std::vector<unsigned char> Blob(int column) const;

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

// BEGIN IMMEDIATE so that the write lock is taken at once and two writers never deadlock.
class WriteTransaction {
  public:
    explicit WriteTransaction(sqlite3* db);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;
    bool began() const { return began_; }
    bool Commit();

  private:
    sqlite3* db_;
    bool began_ = false;
    bool done_ = false;
};

}  // namespace sys::regdb
