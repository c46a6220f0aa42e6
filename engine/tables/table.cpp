/*
 * Packs the generator's entries into one or two bytes each, and moves the packed table to and from
 * its file. The first constructor chooses the width and lays out side 1's entries before side 2's,
 * the layout that Table::At reads. Serialize writes that array unchanged behind the header.
 * ParseTable checks the header field by field before it builds a table through the private
 * constructor, and LoadTable adds the check that the table is the one asked for.
 */
#include "engine/tables/table.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/rules/board.h"

namespace tables {

namespace {

constexpr char Magic[4] = {'N', 'M', 'T', 'B'};
constexpr int Version = 1;
constexpr std::size_t HeaderSize = 32;

// FNV-1a over the header before the checksum, then the entries: a damaged header that still
// reads as another material is caught too.
std::uint64_t Checksum(const std::string& header, const std::uint8_t* data, std::size_t size) {
    // The first 24 bytes are all that precedes the checksum field, so the caller may pass a bare
    // header or the whole file and get the same value.
    std::uint64_t h = 14695981039346656037ull;
    for (std::size_t i = 0; i < 24; ++i)
        h = (h ^ static_cast<unsigned char>(header[i])) * 1099511628211ull;
    for (std::size_t i = 0; i < size; ++i)
        h = (h ^ data[i]) * 1099511628211ull;
    return h;
}

void PutU64(std::string& out, std::size_t at, std::uint64_t v) {
    // Low byte first by shifting, so the file does not depend on the machine's byte order.
    for (int i = 0; i < 8; ++i)
        out[at + i] = static_cast<char>(v >> (8 * i) & 0xFF);
}

std::uint64_t GetU64(const std::string& in, std::size_t at) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(in[at + i]);
    return v;
}

} // namespace

TableResult ResultOf(Entry e) {
    // Both markers become a draw of 0 plies; a caller that must tell an unused index from an
    // unresolved position has to look at the entry itself.
    if (e == Unresolved || e == Unused) return {};
    return {IsLoss(e) ? Outcome::Loss : Outcome::Win, PliesOf(e)};
}

// Members are initialized in the order the class declares them: indexer_ needs material_, and
// size_ needs indexer_. Both vectors must hold exactly size_ entries, because data_ is sized from
// the indexer and filled from the vectors.
Table::Table(Material m, int variant, std::vector<Entry> side1, std::vector<Entry> side2)
    : material_(std::move(m)), variant_(variant != 0 ? 1 : 0), indexer_(material_),
      size_(indexer_.Size()), bytes_(1) {
    // One long distance widens the whole table. A loss in 126 is entry 254, the last that fits; a
    // win in 127 would be 255, the byte that stands for Unused.
    for (const auto* side : {&side1, &side2})
        for (Entry e : *side)
            if (e != Unused && e != Unresolved && PliesOf(e) > MaxBytePlies) bytes_ = 2;
    data_.resize(2 * size_ * bytes_);
    std::uint64_t at = 0;
    for (const auto* side : {&side1, &side2})
        for (Entry e : *side) {
            if (bytes_ == 1) {
                data_[at++] = e == Unused ? 0xFF : static_cast<std::uint8_t>(e);
            } else {
                // Low byte first, as Table::At and ParseTable put it together again.
                data_[at++] = static_cast<std::uint8_t>(e & 0xFF);
                data_[at++] = static_cast<std::uint8_t>(e >> 8);
            }
        }
}

Table::Table(Material m, int variant, int bytes, std::vector<std::uint8_t> data)
    : material_(std::move(m)), variant_(variant), indexer_(material_), size_(indexer_.Size()),
      bytes_(bytes), data_(std::move(data)) {}

std::string Table::Serialize() const {
    std::string out(HeaderSize, '\0');
    std::memcpy(out.data(), Magic, 4);
    out[4] = static_cast<char>(Version);
    out[5] = static_cast<char>(variant_);
    out[6] = static_cast<char>(bytes_);
    out[7] = static_cast<char>(material_.Count());
    // The codes start at byte 8 and the index count at 16, which leaves room for eight codes at
    // most.
    for (int i = 0; i < material_.Count(); ++i)
        out[8 + i] = static_cast<char>(material_.codes[i]);
    PutU64(out, 16, size_);
    // Must come after every other header field is set, the index count included, as the checksum
    // covers them.
    PutU64(out, 24, Checksum(out, data_.data(), data_.size()));
    out.append(reinterpret_cast<const char*>(data_.data()), data_.size());
    return out;
}

std::optional<Table> ParseTable(const std::string& bytes, std::string* error) {
    auto fail = [&](const char* why) -> std::optional<Table> {
        if (error) *error = why;
        return std::nullopt;
    };
    // Comes first because the checks below read header bytes at fixed places, and the length check
    // further down subtracts HeaderSize from an unsigned size.
    if (bytes.size() < HeaderSize) return fail("shorter than its header");
    if (std::memcmp(bytes.data(), Magic, 4) != 0) return fail("not a table file");
    if (bytes[4] != Version) return fail("a table of another version");
    const int variant = bytes[5], width = bytes[6], count = bytes[7];
    if (variant != 0 && variant != 1) return fail("unknown rules");
    if (width != 1 && width != 2) return fail("bad entry size");
    // Has to precede the Indexer below, whose arrays hold MaxTablePieces pieces.
    if (count < 2 || count > MaxTablePieces) return fail("bad piece count");
    std::vector<int> codes;
    for (int i = 0; i < count; ++i) {
        const int code = static_cast<unsigned char>(bytes[8 + i]);
        if (SideOf(code) < 1 || SideOf(code) > 2 || KindOf(code) < Pawn || KindOf(code) > King)
            return fail("bad piece code");
        codes.push_back(code);
    }
    Material m = MaterialOf(codes);
    // The order of the codes decides what each index means, so the right pieces in another order
    // are refused as well.
    if (m.codes != codes || !IsCanonical(m)) return fail("not a canonical material");
    const std::uint64_t size = Indexer(m).Size();
    if (GetU64(bytes, 16) != size) return fail("index count does not match the material");
    // Both sides to move are stored: KQvK at one byte an entry needs 2 * 40960 = 81920 bytes after
    // the header.
    if (bytes.size() - HeaderSize != 2 * size * width) return fail("wrong length");
    std::vector<std::uint8_t> data(bytes.begin() + HeaderSize, bytes.end());
    if (GetU64(bytes, 24) != Checksum(bytes, data.data(), data.size())) return fail("checksum mismatch");
    // One-byte entries need no such check, as they cannot pass 126 plies. An unresolved entry
    // passes it, since (0 - 1) / 2 is 0 in int arithmetic.
    if (width == 2)
        for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
            const Entry e = static_cast<Entry>(data[i] | data[i + 1] << 8);
            if (e != Unused && PliesOf(e) > 4000) return fail("distance out of range");
        }
    return Table(std::move(m), variant, width, std::move(data));
}

std::string TableFileName(const Material& m, int variant) {
    return m.Name() + (variant != 0 ? ".kmd.nmt" : ".amd.nmt");
}

bool SaveTable(const Table& table, const std::string& path, std::string* error) {
    const std::string temporary = path + ".part";
    {
        // The enclosing block closes the stream before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        const std::string bytes = table.Serialize();
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            if (error) *error = "cannot write " + temporary;
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        if (error) *error = "cannot rename " + temporary;
        return false;
    }
    return true;
}

std::optional<Table> LoadTable(const std::string& path, const Material& expected, int variant,
                               std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "no file";
        return std::nullopt;
    }
    std::ostringstream content;
    // An empty file leaves the string empty, and ParseTable then reports it as shorter than its
    // header.
    content << in.rdbuf();
    std::optional<Table> table = ParseTable(content.str(), error);
    if (!table) return std::nullopt;
    // Checks the contents, since a file's name proves nothing about them. `expected` must be
    // canonical and in the tables' order, or no table can match it; any nonzero variant counts as
    // 1, as in the constructor.
    if (table->material() != expected || table->variant() != (variant != 0 ? 1 : 0)) {
        if (error) *error = "a table of another material or rules";
        return std::nullopt;
    }
    return table;
}

} // namespace tables
