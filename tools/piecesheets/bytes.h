#pragma once
// Little helpers for building binary files in memory and writing them out.

#include <cstdint>
#include <filesystem>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

/// Appends v as 2 or 4 bytes, least significant first.
void putLe16(Bytes& out, std::uint32_t v);
void putLe32(Bytes& out, std::uint32_t v);
/// Appends v as 4 bytes, most significant first.
void putBe32(Bytes& out, std::uint32_t v);

/// Writes the bytes to the file, creating its folder; throws std::runtime_error on failure.
void writeFile(const std::filesystem::path& file, const Bytes& bytes);
