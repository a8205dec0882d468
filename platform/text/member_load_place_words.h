#pragma once
// The words both programs refuse a member load with when it does not stand on its member, in Turkish and
// English: where the load is typed against the member's length, each given as a length or a place as it is
// one. Kiv1 calls a member "uye" in Turkish, Kiv3D "eleman"; the caller names the load and its loading.

#include <string>

namespace platform::text {

struct MemberLoadWords {
    std::string Turkish, English;
};

// A program's Turkish word for a member, alone and with the genitive ending: Kiv1's {"uye", "uyenin"}, Kiv3D's
// {"eleman", "elemanin"}.
struct TurkishMember {
    const char* Word;
    const char* Of;
};

// A place or length along a member in metres for these words: to the millimetre ("2.005"), with as many more
// digits as tell it from `beside` where the millimetre would show the two alike (4.0004 beside 4: "4.0004");
// from 1e9 m on in exponent form ("3.4E+38"), a single-precision value with the digits it holds.
std::string MetresBeside(double value, double beside);

// A place or length typed along a member, as a refusal quotes it: with the digits it was typed to, the fewest
// that read back as the value (as the single-precision number a model holds it in, where it is one), and never
// fewer than the millimetre's three ("-0.0011", "4.0011", "2.005", "-0.500"). So the place quoted is the place
// refused, never a rounding of it that lies within the reach of an end and would be taken if typed; from 1e9 m
// on in exponent form, as MetresBeside gives it.
std::string MetresAsTyped(double value);

// A point load typed `at` m from the member's start (in the load's measure) on a member `length` long, placed
// before its start or past its end further than the reach within which it stands at that end:
// "point load at 2.005 m lies past the member's end (member 2.000 m)", "point load at -0.0011 m lies before the
// member's start": the place as typed (MetresAsTyped), the member's length to as many decimals. A load among
// several of a load type is named by its `number` ("point load 2 at ..."), 0 for none.
MemberLoadWords PointLoadOffItsMember(double at, double length, const TurkishMember& member, int number = 0);

// A distributed load typed from `start` over `extent` m (extent above 0) that covers none of a member `length`
// long: it starts at or past the member's end, or ends at or before its start ("load from 4.0004 m to 5 m
// covers none of the member (member 4.000 m)"); the start as typed.
MemberLoadWords LoadCoversNoneOfItsMember(double start, double extent, double length, const TurkishMember& member);

// A distributed load typed from `start` over `extent` m (extent above 0) that starts before its member's start
// further than the reach within which it stands at the start, though some of it lies on the member: "distributed
// load from -1.000 m over 2.000 m starts before the member's start", start and extent as typed.
MemberLoadWords LoadStartsBeforeItsMember(double start, double extent, const TurkishMember& member);

// A distributed load typed from `start` over `extent` m whose end lies past the end of a member `length` long
// further than that reach: what lies past the end is left out, and this names it: "distributed load from 3.000 m
// over 2.000 m reaches past the member's end (member 4.000 m): its 1.000 m past the end left out".
MemberLoadWords LoadCutAtItsMemberEnd(double start, double extent, double length, const TurkishMember& member);

// A distributed load typed with a length below 0 (0 is a point load), the length as typed: "load length -1.000 m is
// negative".
MemberLoadWords NegativeLoadLength(double extent);

}  // namespace platform::text
