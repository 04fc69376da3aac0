/*
 * Builds lookup tables that take a pixel from one RGB profile to another, and runs pixels through
 * them. The factory joins both profiles' matrices, turns each input value into fixed-point shares
 * of the three outputs, and tabulates the screen's reversed curves over every sum those shares can
 * reach. It hands the tables out only after comparing them with the reference transform.
 * Converting a pixel is then three lookups, one 64-bit addition and three more lookups. Components
 * are indexed blue, green, red throughout, in matrices and tables alike.
 */
#include "shell/matrix_shaper.h"

#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace pix {

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Each output's sum in a 21-bit field of the packed one.
constexpr int kFieldBits = 21;
// Linear outputs in 1.14 fixed point.
constexpr double kOne = 1 << 14;

// Blue, green, red: the order of an RGB32 pixel's bytes.
const cmsTagSignature kColorants[] = {cmsSigBlueColorantTag, cmsSigGreenColorantTag,
                                      cmsSigRedColorantTag};
const cmsTagSignature kCurves[] = {cmsSigBlueTRCTag, cmsSigGreenTRCTag, cmsSigRedTRCTag};

// Linear components (blue, green, red) to the profile's D50 XYZ, one column per component.
bool toXyz(cmsHPROFILE profile, Matrix& matrix) {
    for (int c = 0; c < 3; ++c) {
        // The tag stays owned by the profile, so it is read here and not freed.
        const auto* xyz = static_cast<const cmsCIEXYZ*>(cmsReadTag(profile, kColorants[c]));
        if (!xyz)
            return false;
        matrix[0][c] = xyz->X;
        matrix[1][c] = xyz->Y;
        matrix[2][c] = xyz->Z;
    }
    return true;
}

bool invert(const Matrix& m, Matrix& inverse) {
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    // Colorants that lie nearly in one plane have no usable inverse; the caller then gets no
    // tables.
    if (std::abs(det) < 1e-9)
        return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // The cofactor of (j, i), by rows and columns taken cyclically.
            const int r1 = (j + 1) % 3, r2 = (j + 2) % 3, c1 = (i + 1) % 3, c2 = (i + 2) % 3;
            // Cyclic indices carry the cofactor's sign: for i = 0, j = 1 this is m[2][1] * m[0][2]
            // - m[2][2] * m[0][1], already negated.
            inverse[i][j] = (m[r1][c1] * m[r2][c2] - m[r1][c2] * m[r2][c1]) / det;
        }
    return true;
}

bool isMatrixShaperRgb(cmsHPROFILE profile) {
    // A grey profile with a tone curve can be a matrix shaper too, but lacks the three colorants
    // read later.
    return cmsGetColorSpace(profile) == cmsSigRgbData && cmsIsMatrixShaper(profile);
}

} // namespace

std::unique_ptr<const MatrixShaper> MatrixShaper::between(const LcmsProfile& pictureProfile,
                                                          const LcmsProfile& screenProfile,
                                                          const LcmsTransform& reference) {
    cmsHPROFILE picture = pictureProfile.get();
    cmsHPROFILE screen = screenProfile.get();
    Matrix in{}, out{}, outInverse{};
    if (!isMatrixShaperRgb(picture) || !isMatrixShaperRgb(screen) || !toXyz(picture, in) ||
        !toXyz(screen, out) || !invert(out, outInverse))
        return nullptr;
    // Each input value's share of each linear output, and the least and most three inputs'
    // shares can add up to.
    std::array<std::array<std::array<std::int64_t, 3>, 256>, 3> shares{};
    std::array<std::int64_t, 3> lowest{}, highest{};
    for (int c = 0; c < 3; ++c) {
        const auto* curve = static_cast<const cmsToneCurve*>(cmsReadTag(picture, kCurves[c]));
        if (!curve)
            return nullptr;
        for (int k = 0; k < 3; ++k) {
            // Entry (k, c) of the joined matrix: input component c to XYZ, then XYZ to the
            // screen's linear component k.
            double weight = 0;
            for (int j = 0; j < 3; ++j)
                weight += outInverse[k][j] * in[j][c];
            // Both start at 0, so least is never above 0 and most never below it, even when a
            // weight is negative.
            std::int64_t least = 0, most = 0;
            for (int v = 0; v < 256; ++v) {
                const double linear = cmsEvalToneCurveFloat(curve, float(v / 255.0));
                // A weight of 0.5 at full input gives 0.5 * 1 * 16384 = 8192.
                const std::int64_t share = std::lround(weight * linear * kOne);
                shares[c][v][k] = share;
                least = std::min(least, share);
                most = std::max(most, share);
            }
            lowest[k] += least;
            highest[k] += most;
        }
    }
    std::unique_ptr<MatrixShaper> tables(new MatrixShaper);
    // A range below 2^21 keeps each lifted sum inside its own field, so none carries into the next
    // output's.
    for (int k = 0; k < 3; ++k) {
        // The field holds the sum less its least, so it indexes the table as it stands.
        if (highest[k] - lowest[k] >= std::int64_t{1} << kFieldBits)
            return nullptr;
        const auto* curve = static_cast<const cmsToneCurve*>(cmsReadTag(screen, kCurves[k]));
        cmsToneCurve* inverse = curve ? cmsReverseToneCurve(curve) : nullptr;
        if (!inverse)
            return nullptr;
        std::vector<std::uint8_t>& encode = tables->encode_[k];
        encode.resize(std::size_t(highest[k] - lowest[k] + 1));
        // Index i stands for the sum i + lowest[k]. With a lowest of -3000, index 2000 means
        // -1000, a colour outside the screen's range, and is clamped to 0; sums above 16384 are
        // clamped to full.
        for (std::size_t i = 0; i < encode.size(); ++i) {
            const double linear = double(std::clamp<std::int64_t>(std::int64_t(i) + lowest[k], 0,
                                                                  std::int64_t(kOne))) /
                                  kOne;
            const float encoded = cmsEvalToneCurveFloat(inverse, float(linear));
            encode[i] = std::uint8_t(std::lround(std::clamp(encoded, 0.0f, 1.0f) * 255));
        }
        // Only the reversed curve was allocated here; the curve it came from belongs to the
        // profile.
        cmsFreeToneCurve(inverse);
    }
    for (int c = 0; c < 3; ++c)
        for (int v = 0; v < 256; ++v) {
            std::int64_t packed = 0;
            // The lift goes into the blue entries alone, so each pixel's sum gets it exactly once.
            // Green and red fields may be negative and borrow from the field above; adding the
            // three entries modulo 2^64 cancels the borrows.
            for (int k = 0; k < 3; ++k)
                packed += (shares[c][v][k] - (c == 0 ? lowest[k] : 0)) << k * kFieldBits;
            tables->shares_[c][v] = std::uint64_t(packed);
        }

    // A grid of colours and every grey through both: a profile the tables cannot follow
    // (black point compensation, odd curves) keeps the general conversion.
    std::vector<std::uint32_t> probes;
    // Steps of 15 run from 0 to 255 inclusive, 18 levels a component and 5832 colours in all.
    for (int r = 0; r < 256; r += 15)
        for (int g = 0; g < 256; g += 15)
            for (int b = 0; b < 256; b += 15)
                probes.push_back(0xFF000000u | std::uint32_t(r << 16 | g << 8 | b));
    for (std::uint32_t v = 0; v < 256; ++v)
        probes.push_back(0xFF000000u | v << 16 | v << 8 | v);
    std::vector<std::uint32_t> expected(probes.size());
    cmsDoTransform(reference.get(), probes.data(), expected.data(), cmsUInt32Number(probes.size()));
    for (std::size_t i = 0; i < probes.size(); ++i) {
        const std::uint32_t ours = tables->convertPixel(probes[i]);
        // Compares the three colour bytes and leaves out the alpha byte.
        for (int shift = 0; shift < 24; shift += 8)
            if (std::abs(int(ours >> shift & 0xFF) - int(expected[i] >> shift & 0xFF)) > 1)
                return nullptr;
    }
    return tables;
}

inline std::uint32_t MatrixShaper::convertColour(unsigned blue, unsigned green,
                                                 unsigned red) const {
    // One addition sums all three outputs at once; the top field needs no mask, as nothing lies
    // above it.
    const std::uint64_t sum = shares_[0][blue] + shares_[1][green] + shares_[2][red];
    constexpr std::uint64_t kField = (std::uint64_t{1} << kFieldBits) - 1;
    return std::uint32_t(encode_[0][sum & kField]) |
           std::uint32_t(encode_[1][sum >> kFieldBits & kField]) << 8 |
           std::uint32_t(encode_[2][sum >> 2 * kFieldBits]) << 16;
}

inline std::uint32_t MatrixShaper::convertPixel(std::uint32_t pixel) const {
    return (pixel & 0xFF000000u) |
           convertColour(pixel & 0xFF, pixel >> 8 & 0xFF, pixel >> 16 & 0xFF);
}

void MatrixShaper::convert(QRgb* row, int width) const {
    for (int x = 0; x < width; ++x)
        row[x] = convertPixel(row[x]);
}

void MatrixShaper::convertSampled(const std::uint8_t* row, const int* columns, int count,
                                  QRgb* out) const {
    for (int x = 0; x < count; ++x) {
        // Columns are pixel indices, three bytes apiece, and each must lie within the source row;
        // they may repeat or skip pixels.
        const std::uint8_t* pixel = row + 3 * std::size_t(columns[x]);
        out[x] = 0xFF000000u | convertColour(pixel[0], pixel[1], pixel[2]);
    }
}

} // namespace pix
