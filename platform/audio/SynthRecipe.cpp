/*
 * Turns a JSON document into a checked SynthRecipe. LoadFile and Parse both end in
 * RecipeReader::Read, which starts from the defaults in the recipe structs, overwrites what the
 * document gives and throws a SceneError at the first fault. The path of the current element is
 * passed down through the readers as a string, so that a fault deep inside a voice can name its
 * place. Length and loop are read before the voices, because the voice checks depend on them.
 */
#include "platform/audio/SynthRecipe.h"

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "platform/core/SceneError.h"

namespace sunbed {

namespace {

// Reads the values of one recipe file; every fault names its JSON pointer.
class RecipeReader {
public:
    explicit RecipeReader(std::string file) : file_(std::move(file)) {}

    SynthRecipe Read(const Json& j) {
        CheckKeys(j, "", {"length", "loop", "channels", "sampleRate", "peak", "voices", "variants"});
        SynthRecipe r;
        r.length = Number(j, "length", r.length, "", 0.01, 30.0);
        r.loop = Bool(j, "loop", r.loop, "");
        r.channels = static_cast<int>(Number(j, "channels", r.channels, "", 1, 2));
        r.sampleRate = static_cast<int>(Number(j, "sampleRate", r.sampleRate, "", 8000, 96000));
        r.peak = static_cast<float>(Number(j, "peak", r.peak, "", -40.0, -0.1));
        const Json& voices = Array(j, "voices", "");
        for (size_t i = 0; i < voices.size(); ++i) ReadVoice(voices[i], "/voices/" + std::to_string(i), r);
        // Also catches a list whose voices all have empty note lists, since such a voice adds
        // nothing.
        if (r.voices.empty()) Fail("/voices", "a recipe needs at least one voice");
        if (j.contains("variants")) {
            const Json& variants = Array(j, "variants", "");
            if (variants.empty()) Fail("/variants", "expected at least one variant");
            // Drops the default variant that the struct starts with. A recipe without this key
            // keeps it, so index 0 exists in every recipe read here.
            r.variants.clear();
            for (size_t i = 0; i < variants.size(); ++i)
                r.variants.push_back(ReadVariant(variants[i], "/variants/" + std::to_string(i)));
        }
        return r;
    }

    // Being noreturn lets the readers go on after a failed check without an else branch, as Array
    // does when it dereferences its iterator.
    [[noreturn]] void Fail(const std::string& pointer, const std::string& reason) const {
        throw SceneError(file_, pointer, reason);
    }

private:
    void ReadVoice(const Json& j, const std::string& p, SynthRecipe& r) {
        CheckKeys(j, p,
                  {"tone", "noise", "at", "length", "attack", "decay", "release", "gain", "pan", "swell", "notes"});
        SynthVoice v;
        // Equal answers mean that both keys or neither are there, and both cases are faults.
        if (j.contains("tone") == j.contains("noise")) Fail(p, "a voice is either a \"tone\" or a \"noise\"");
        // The document is const, and its operator[] needs a key that exists, hence the contains
        // test before each such access.
        if (j.contains("tone")) ReadTone(j["tone"], p + "/tone", v);
        if (j.contains("noise")) ReadNoise(j["noise"], p + "/noise", v);
        v.at = Number(j, "at", v.at, p, 0.0, r.length);
        // Without this key the length stays -1, the mark of a whole-clip voice: Number returns its
        // fallback without a range check.
        v.length = Number(j, "length", v.length, p, 0.001, r.length);
        v.attack = static_cast<float>(Number(j, "attack", v.attack, p, 0.0, 10.0));
        v.decay = static_cast<float>(Number(j, "decay", v.decay, p, 0.0, 60.0));
        v.release = static_cast<float>(Number(j, "release", v.release, p, 0.0, 10.0));
        v.gain = static_cast<float>(Number(j, "gain", v.gain, p, 0.0, 10.0));
        v.pan = static_cast<float>(Number(j, "pan", v.pan, p, -1.0, 1.0));
        if (j.contains("swell")) ReadSwell(j["swell"], p + "/swell", v);
        // With notes, the voice is only a pattern: each note places a changed copy of it, and the
        // pattern itself is not kept.
        if (!j.contains("notes")) {
            Place(v, p, r);
            return;
        }
        // Notes set a frequency, which noise does not use.
        if (v.source != SynthVoice::Source::Tone) Fail(p + "/notes", "notes need a tone");
        const Json& notes = Array(j, "notes", p);
        // Faults in a note's form point at the note, while those that Place finds point at the
        // voice.
        for (size_t i = 0; i < notes.size(); ++i) Place(ReadNote(notes[i], p + "/notes/" + std::to_string(i), v), p, r);
    }

    // A note is [at, "C5", length] or [at, "C5", length, gain].
    SynthVoice ReadNote(const Json& j, const std::string& p, SynthVoice v) {
        // The size test comes first so that the indexing stays in range, and the type tests keep
        // the get calls below from throwing the JSON library's own errors in place of a
        // SceneError.
        if (!j.is_array() || j.size() < 3 || j.size() > 4 || !j[0].is_number() || !j[1].is_string() ||
            !j[2].is_number() || (j.size() == 4 && !j[3].is_number()))
            Fail(p, "expected a note [at, name, length] or [at, name, length, gain]");
        v.at = j[0].get<double>();
        v.frequency = Note(j[1], p + "/1");
        v.length = j[2].get<double>();
        // The note's gain multiplies the voice's: 0.5 on a voice of 0.5 gives 0.25. `v` is a copy,
        // so this does not carry over to the next note.
        if (j.size() == 4) v.gain *= j[3].get<float>();
        return v;
    }

    // Checks that a voice fits in the clip with room for its envelope, then keeps it.
    void Place(const SynthVoice& v, const std::string& p, SynthRecipe& r) const {
        // A negative length means the whole clip, which has no end of its own to check.
        if (v.length >= 0.0) {
            if (v.at < 0.0 || v.length <= 0.0) Fail(p, "a voice needs a positive length and a start from 0");
            // A loop may run past its end because the renderer carries the tail into the start.
            // The tolerance absorbs rounding: 0.1 + 0.2 comes out slightly above 0.3 and must
            // still fit a 0.3 s clip.
            if (!r.loop && v.at + v.length > r.length + 1e-9) Fail(p, "the voice ends after the clip");
            // With the default attack of 0.002 s and release of 0.01 s, the shortest voice that
            // passes is about 0.012 s. The wider tolerance allows for the envelope times being
            // floats.
            if (v.attack + v.release > v.length + 1e-6) Fail(p, "attack and release are longer than the voice");
        }
        r.voices.push_back(v);
    }

    void ReadTone(const Json& j, const std::string& p, SynthVoice& v) {
        CheckKeys(j, p, {"note", "hz", "glideTo", "glideTime", "partials"});
        v.source = SynthVoice::Source::Tone;
        if (j.contains("note") && j.contains("hz")) Fail(p, "give either \"note\" or \"hz\"");
        if (j.contains("note")) v.frequency = Note(j["note"], p + "/note");
        // A note's frequency passes through as the fallback, since "hz" cannot be present along
        // with it.
        v.frequency = static_cast<float>(Number(j, "hz", v.frequency, p, 10.0, 20000.0));
        v.glideTo = static_cast<float>(Number(j, "glideTo", v.glideTo, p, 0.05, 20.0));
        v.glideTime = static_cast<float>(Number(j, "glideTime", v.glideTime, p, 0.0, 30.0));
        if (!j.contains("partials")) return;
        const Json& partials = Array(j, "partials", p);
        // Replaces the single default partial, so a list that should sound the fundamental has to
        // include it.
        v.partials.clear();
        for (size_t i = 0; i < partials.size(); ++i) {
            const Json& e = partials[i];
            const std::string ep = p + "/partials/" + std::to_string(i);
            if (!e.is_array() || e.size() < 2 || e.size() > 3 || !e[0].is_number() || !e[1].is_number() ||
                (e.size() == 3 && !e[2].is_number()))
                Fail(ep, "expected a partial [ratio, amplitude] or [ratio, amplitude, decay scale]");
            // [2, 0.5, 1.5] is a sine an octave above the note at half level, with its decay time
            // divided by 1.5.
            SynthPartial partial{e[0].get<float>(), e[1].get<float>(), e.size() == 3 ? e[2].get<float>() : 1.0f};
            // The decay scale is a divisor in the renderer, so zero must not get through.
            if (partial.ratio <= 0.0f || partial.decayScale <= 0.0f) Fail(ep, "ratio and decay scale must be positive");
            v.partials.push_back(partial);
        }
        if (v.partials.empty()) Fail(p + "/partials", "expected at least one partial");
    }

    void ReadNoise(const Json& j, const std::string& p, SynthVoice& v) {
        CheckKeys(j, p, {"lowpass", "highpass", "lowpassSwell"});
        v.source = SynthVoice::Source::Noise;
        v.lowpass = static_cast<float>(Number(j, "lowpass", v.lowpass, p, 0.0, 20000.0));
        v.highpass = static_cast<float>(Number(j, "highpass", v.highpass, p, 0.0, 20000.0));
        v.lowpassSwell = static_cast<float>(Number(j, "lowpassSwell", v.lowpassSwell, p, 0.0, 20000.0));
    }

    // An empty "swell" object already gives one cycle at full depth; these fallbacks differ from
    // the struct's zeros, which mean no swell.
    void ReadSwell(const Json& j, const std::string& p, SynthVoice& v) {
        CheckKeys(j, p, {"cycles", "depth", "phase"});
        v.swellCycles = static_cast<int>(Number(j, "cycles", 1, p, 1, 64));
        // A fractional count would leave the swell at a different point at the end of a loop than
        // at its start. The test is on the JSON type, so 2.0 is refused as well as 1.5.
        if (j.contains("cycles") && !j["cycles"].is_number_integer()) Fail(p + "/cycles", "expected an integer");
        v.swellDepth = static_cast<float>(Number(j, "depth", 1.0, p, 0.0, 1.0));
        v.swellPhase = static_cast<float>(Number(j, "phase", 0.0, p, 0.0, 1.0));
    }

    SynthVariant ReadVariant(const Json& j, const std::string& p) {
        CheckKeys(j, p, {"transpose", "gain", "seed"});
        SynthVariant v;
        v.transpose = static_cast<float>(Number(j, "transpose", v.transpose, p, -36.0, 36.0));
        // With no gain above 0 and no peak above -0.1 dB, the normalised samples stay below full
        // scale.
        v.gain = static_cast<float>(Number(j, "gain", v.gain, p, -40.0, 0.0));
        // The upper limit is the largest 32-bit value, which a double holds exactly.
        v.seed = static_cast<uint32_t>(Number(j, "seed", v.seed, p, 0.0, 4294967295.0));
        return v;
    }

    float Note(const Json& j, const std::string& p) const {
        if (!j.is_string()) Fail(p, "expected a note name such as \"C5\"");
        const float f = NoteFrequency(j.get<std::string>());
        // NoteFrequency reports a bad name as a negative value; here it becomes a fault with a
        // place.
        if (f <= 0.0f) Fail(p, "\"" + j.get<std::string>() + "\" is no note name");
        return f;
    }

    // Refusing unknown keys turns a misspelt field into an error instead of a silent default.
    void CheckKeys(const Json& j, const std::string& p, std::initializer_list<const char*> allowed) const {
        if (!j.is_object()) Fail(p, "expected an object");
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (const char* a : allowed) known = known || it.key() == a;
            if (!known) Fail(p + "/" + it.key(), "unknown field \"" + it.key() + "\"");
        }
    }

    // Both limits are inclusive and apply only to values from the document.
    double Number(const Json& j, const char* key, double fallback, const std::string& p, double lo, double hi) const {
        auto it = j.find(key);
        if (it == j.end()) return fallback;
        if (!it->is_number()) Fail(p + "/" + key, "expected a number");
        const double v = it->get<double>();
        if (v < lo || v > hi)
            Fail(p + "/" + key, "expected a number from " + Json(lo).dump() + " to " + Json(hi).dump());
        return v;
    }

    bool Bool(const Json& j, const char* key, bool fallback, const std::string& p) const {
        auto it = j.find(key);
        if (it == j.end()) return fallback;
        if (!it->is_boolean()) Fail(p + "/" + key, "expected a boolean");
        return it->get<bool>();
    }

    // Unlike Number and Bool, this has no fallback: a missing key is a fault, so callers test for
    // optional arrays first. The result refers into `j` and lives only as long as it does.
    const Json& Array(const Json& j, const char* key, const std::string& p) const {
        auto it = j.find(key);
        if (it == j.end() || !it->is_array()) Fail(p + "/" + key, "expected an array");
        return *it;
    }

    std::string file_;
};

}  // namespace

float NoteFrequency(const std::string& note) {
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') return -1.0f;
    int semitone = kSemitone[note[0] - 'A'];
    size_t i = 1;
    // A capital B is the note and a small b the flat, so "Bb3" reads without ambiguity. The index
    // moves on only when there is a sign.
    if (note[i] == '#' || note[i] == 'b') semitone += note[i++] == '#' ? 1 : -1;
    // Exactly one octave digit must remain, which rejects "C#", "C10" and "C9".
    if (i + 1 != note.size() || note[i] < '0' || note[i] > '8') return -1.0f;
    // A4 gives 12 * 5 + 9 = 69, the reference of 440 Hz. Signs may cross the octave: Cb4 gives 59,
    // the same as B3.
    const int midi = 12 * (note[i] - '0' + 1) + semitone;
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

SynthRecipe SynthRecipe::Parse(const Json& document, const std::string& file) {
    return RecipeReader(file).Read(document);
}

SynthRecipe SynthRecipe::LoadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw SceneError(path, "", "cannot read the sound recipe");
    // The false argument turns off the parser's exceptions, so bad JSON comes back as a discarded
    // value and can be reported as a SceneError with the path.
    Json document = Json::parse(in, nullptr, false);
    if (document.is_discarded()) throw SceneError(path, "", "not valid JSON");
    return Parse(document, path);
}

}  // namespace sunbed
