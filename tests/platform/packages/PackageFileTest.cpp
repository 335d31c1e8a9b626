/*
 * Checks SHA-256 hashing and the package format that stores its digests. The hash tests compare
 * one-shot and piecewise results with known digests; the package tests write a small sample, read
 * it back, then give the reader bad input. readPackage returns a variant, so a test first asserts
 * which alternative it holds and then reads the contents or the error text. The bad inputs are raw
 * strings, edited copies of a valid package, and hand-made manifests that withManifest joins to
 * raw entry bytes.
 */
#include "platform/packages/PackageFile.h"
#include "platform/packages/Sha256.h"

#include <gtest/gtest.h>

#include <functional>

namespace qf::test {
namespace {

TEST(Sha256, MatchesTheStandardTestVectors) {
    EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // This message is 56 bytes long. Padding adds at least one byte and an 8-byte length, 65 in
    // total, so it spills into a second 64-byte block.
    EXPECT_EQ(sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    Sha256 pieces; // a million 'a's fed in uneven pieces crosses every block boundary case
    // 997 leaves 37 over a multiple of the 64-byte block. As 37 is odd, successive pieces start at
    // all 64 offsets within a block.
    const std::string chunk(997, 'a');
    std::size_t fed = 0;
    for (; fed + chunk.size() <= 1000000; fed += chunk.size()) pieces.update(chunk);
    // The loop stops before the total would pass a million: 1003 pieces of 997 make 999991 bytes,
    // and this call adds the last 9.
    pieces.update(std::string(1000000 - fed, 'a'));
    EXPECT_EQ(toHex(pieces.finish()), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

// The order matters to the refusal cases: the owl's 8 bytes come last, so damage at the end of the
// written package lands in that entry.
PackageContents samplePackage() {
    return {"NightProps",
            {{"templates.json", R"({"objects": [], "templates": []})"}, {"audio/owl.wav", "RIFF...."}}};
}

TEST(PackageFile, WritesAndReadsBackEveryEntry) {
    const std::string bytes = writePackage(samplePackage());
    auto read = readPackage(bytes, "NightProps.qfpk");
    // The streamed message is evaluated on failure alone; on success std::get<PackageError> would
    // throw, because the variant holds contents.
    ASSERT_TRUE(std::holds_alternative<PackageContents>(read)) << std::get<PackageError>(read).text();
    const auto& contents = std::get<PackageContents>(read);
    EXPECT_EQ(contents.name, "NightProps");
    ASSERT_EQ(contents.entries.size(), 2u);
    EXPECT_EQ(contents.find("audio/owl.wav")->bytes, "RIFF....");
    EXPECT_EQ(contents.entries[0].path, "templates.json");
}

/// The package file with its manifest text replaced by `manifest` (entries' bytes kept).
std::string withManifest(const std::string& manifest, const std::string& data) {
    // The length line is computed from the text given, so "{nope" gets a 5 and the reader gets
    // past the length checks to the manifest itself.
    return std::string(packageMagic) + std::to_string(manifest.size()) + "\n" + manifest + data;
}

TEST(PackageFile, RefusesBadInputNamingTheFileAndTheEntry) {
    const std::string good = writePackage(samplePackage());
    // Digest of the one-byte entry "x": data "x" matches it, while "y" has the right size and
    // fails on the digest alone.
    const std::string hash = sha256Hex("x");
    // The path goes into the JSON unescaped, so the caller escapes it: the literal a\\\\b is a\\b
    // in the JSON and a\b once parsed.
    auto entry = [&](const std::string& path) {
        return R"({"name": "P", "entries": [{"path": ")" + path + R"(", "size": 1, "sha256": ")" + hash +
               R"("}]})";
    };
    struct Case {
        const char* what;
        std::string bytes;
        std::string expected; ///< the whole error text
    };
    std::string flipped = good;
    // Changes the last byte but not the length, so the size checks still pass and the digest has
    // to catch it.
    flipped.back() ^= 1;
    // Each row should fail for one reason. "listed twice" supplies "xx", enough data for both
    // entries, and "truncated" drops 3 of the owl's 8 bytes, hence "8 bytes listed, 5 left".
    const Case cases[] = {
        {"empty", "", "P.qfpk: not a package (no \"QFPK 1\" header line)"},
        {"other file", "PK\x03\x04zip", "P.qfpk: not a package (no \"QFPK 1\" header line)"},
        {"length not a number", "QFPK 1\n12x\n{}", "P.qfpk: the manifest length is not a whole number"},
        {"no length line", "QFPK 1\n", "P.qfpk: the manifest length line is missing or too long"},
        {"manifest cut", "QFPK 1\n500\n{}", "P.qfpk: cut short inside the manifest"},
        {"manifest garbage", withManifest("{nope", ""), "P.qfpk: the manifest is not valid JSON"},
        {"unknown key", withManifest(R"({"name": "P", "entries": [], "extra": 1})", ""),
         "P.qfpk: unknown manifest key \"extra\""},
        {"bad name", withManifest(R"({"name": "../x", "entries": []})", ""),
         "P.qfpk: the package name may hold only letters, digits, ' ', '_', '-', '.'"},
        {"climbing path", withManifest(entry("../escape"), "x"),
         "P.qfpk: entry \"../escape\": the path has a \".\" or \"..\" step"},
        {"absolute path", withManifest(entry("/etc/passwd"), "x"),
         "P.qfpk: entry \"/etc/passwd\": the path is absolute"},
        {"empty step", withManifest(entry("a//b"), "x"),
         "P.qfpk: entry \"a//b\": the path has an empty step"},
        {"odd character", withManifest(entry("a\\\\b"), "x"),
         "P.qfpk: entry \"a\\b\": the path may hold only letters, digits, '_', '-', '.' and '/'"},
        {"entry cut", withManifest(entry("a"), ""),
         "P.qfpk: entry \"a\": cut short: 1 bytes listed, 0 left in the file"},
        {"trailing bytes", withManifest(entry("a"), "xy"), "P.qfpk: 1 bytes after the last entry"},
        {"digest mismatch", withManifest(entry("a"), "y"),
         "P.qfpk: entry \"a\": its SHA-256 does not match the manifest"},
        {"flipped byte", flipped, "P.qfpk: entry \"audio/owl.wav\": its SHA-256 does not match the manifest"},
        {"truncated", good.substr(0, good.size() - 3),
         "P.qfpk: entry \"audio/owl.wav\": cut short: 8 bytes listed, 5 left in the file"},
        {"listed twice",
         withManifest(R"({"name": "P", "entries": [{"path": "a", "size": 1, "sha256": ")" + hash +
                          R"("}, {"path": "a", "size": 1, "sha256": ")" + hash + R"("}]})",
                      "xx"),
         "P.qfpk: entry \"a\": listed twice"},
        {"negative size",
         withManifest(R"({"name": "P", "entries": [{"path": "a", "size": -1, "sha256": ")" + hash + R"("}]})",
                      ""),
         "P.qfpk: entry \"a\": \"size\" must be a whole number of 0 or more"},
        {"short digest",
         withManifest(R"({"name": "P", "entries": [{"path": "a", "size": 1, "sha256": "abc"}]})", "x"),
         "P.qfpk: entry \"a\": \"sha256\" must be 64 lowercase hex digits"},
    };
    for (const Case& c : cases) {
        auto read = readPackage(c.bytes, "P.qfpk");
        // A wrongly accepted package ends the test here, before std::get below would throw on the
        // missing error.
        ASSERT_TRUE(std::holds_alternative<PackageError>(read)) << c.what;
        EXPECT_EQ(std::get<PackageError>(read).text(), c.expected) << c.what;
    }
}

} // namespace
} // namespace qf::test
