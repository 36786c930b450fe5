#pragma once
// A table of fixed-size values whose default is all zero bytes (the item and
// NPC tables, the picture pool). Its storage comes from the allocator already
// zeroed (large blocks as fresh pages, which the system zeroes on their first
// use), so a table of megabytes costs nothing until it is written: start-up
// does not clear what nobody has touched yet.
#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

// A record type declares that its value-initialized state is all zero bytes
// (every field 0 or empty) by specializing this to true; numbers are.
template <class T>
inline constexpr bool kZeroBytesAreDefault = std::is_arithmetic_v<T>;
template <class T, size_t N>
inline constexpr bool kZeroBytesAreDefault<std::array<T, N>> = kZeroBytesAreDefault<T>;

template <class T>
class TZeroedTable {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                "records are copied as bytes and never destroyed one by one");
  static_assert(kZeroBytesAreDefault<T>, "the record's default must be its zero bytes");

 public:
  TZeroedTable() = default;
  // Count default records.
  explicit TZeroedTable(size_t Count) { Reset(Count); }
  ~TZeroedTable() { std::free(data_); }
  TZeroedTable(const TZeroedTable& Other) { CopyFrom(Other); }
  TZeroedTable& operator=(const TZeroedTable& Other) {
    if (this != &Other) CopyFrom(Other);
    return *this;
  }
  TZeroedTable(TZeroedTable&& Other) noexcept
      : data_(std::exchange(Other.data_, nullptr)), size_(std::exchange(Other.size_, 0)) {}
  TZeroedTable& operator=(TZeroedTable&& Other) noexcept {
    std::swap(data_, Other.data_);
    std::swap(size_, Other.size_);
    return *this;
  }

  // Count default records, the old ones dropped; nothing is written.
  void Reset(size_t Count) {
    std::free(data_);
    data_ = nullptr;
    size_ = 0;
    if (Count == 0) return;
    data_ = static_cast<T*>(std::calloc(Count, sizeof(T)));
    if (!data_) throw std::bad_alloc();
    size_ = Count;
  }
  // Count copies of Value (default values through Reset).
  void assign(size_t Count, const T& Value) {
    Reset(Count);
    // Zero bytes are what Reset already gave: nothing to write (and no page
    // of a large table touched).
    const auto* bytes = reinterpret_cast<const unsigned char*>(&Value);
    bool zero = true;
    for (size_t k = 0; k < sizeof(T) && zero; ++k) zero = bytes[k] == 0;
    if (zero) return;
    for (size_t i = 0; i < Count; ++i) data_[i] = Value;
  }
  void clear() { Reset(0); }
  // As a vector's: Value in front of Pos (the table one longer), and the
  // last value dropped.
  T* insert(T* Pos, const T& Value) {
    const size_t at = static_cast<size_t>(Pos - data_);
    TZeroedTable grown;
    grown.Reset(size_ + 1);
    if (at > 0) std::memcpy(static_cast<void*>(grown.data_), data_, at * sizeof(T));
    grown.data_[at] = Value;
    if (size_ > at) std::memcpy(static_cast<void*>(grown.data_ + at + 1), data_ + at, (size_ - at) * sizeof(T));
    *this = std::move(grown);
    return data_ + at;
  }
  void pop_back() { --size_; }
  // Copies to and from vectors of the same values.
  operator std::vector<T>() const { return std::vector<T>(begin(), end()); }
  TZeroedTable& operator=(const std::vector<T>& Values) {
    Reset(Values.size());
    if (size_ > 0) std::memcpy(static_cast<void*>(data_), Values.data(), size_ * sizeof(T));
    return *this;
  }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](size_t I) { return data_[I]; }
  const T& operator[](size_t I) const { return data_[I]; }
  T* data() { return data_; }
  const T* data() const { return data_; }
  T* begin() { return data_; }
  T* end() { return data_ + size_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }
  operator std::span<T>() { return {data_, size_}; }
  operator std::span<const T>() const { return {data_, size_}; }

 private:
  void CopyFrom(const TZeroedTable& Other) {
    Reset(Other.size_);
    if (size_ > 0) std::memcpy(static_cast<void*>(data_), Other.data_, size_ * sizeof(T));
  }

  T* data_ = nullptr;
  size_t size_ = 0;
};
