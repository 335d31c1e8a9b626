/*
 * Converts a Fraction to and from a JSON number; decoding stores through Fraction's clamping
 * constructor, so 1.5 is accepted and kept as 1.
 */
#include "platform/core/Fraction.h"

#include "platform/core/FieldCodec.h"

namespace qf {

Json Codec<Fraction>::encode(Fraction v, const RefCodec&) {
    return static_cast<double>(static_cast<float>(v));
}

CodecResult Codec<Fraction>::decode(Fraction& v, const Json& j, const RefCodec&) {
    if (!j.is_number()) return codecError("expected a number from 0 to 1, got " + jsonKindName(j));
    v = j.get<float>();
    return {};
}

} // namespace qf
