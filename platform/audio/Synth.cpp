/*
 * Turns a recipe of tone and noise voices into interleaved PCM samples. Synthesize only packages
 * the recipe in a clip; the rendering runs when the clip's samples are first needed. A Renderer
 * then adds each voice into one mix buffer, cuts out the part to keep, scales it to the wanted
 * peak and fades the ends of clips that do not loop. Loops are rendered over two periods and keep
 * the second, so sounds that run past the end are heard at the start.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace sunbed {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Eases from 0 to 1, passing 0.5 at x = 0.5; arguments outside 0 to 1 hold the nearer end.
float RaisedCosine(double x) { return static_cast<float>(0.5 - 0.5 * std::cos(kPi * std::clamp(x, 0.0, 1.0))); }

// The smooth rise and fall that every voice starts and ends with, so no voice clicks.
float Edges(const SynthVoice& v, double t, double length) {
    float gain = 1.0f;
    if (v.attack > 0.0f && t < v.attack) gain *= RaisedCosine(t / v.attack);
    if (v.release > 0.0f && t > length - v.release) gain *= RaisedCosine((length - t) / v.release);
    return gain;
}

// A wave's shape over one cycle: a quick rise, then a long smooth fall.
float Swell(const SynthVoice& v, double clipTime, double period) {
    if (v.swellCycles == 0) return 1.0f;
    // Counted in clip time, so a whole number of cycles meets itself at a loop's seam. With 3
    // cycles in 12 s and no phase offset, 5 s gives 1.25, hence 0.25 of a cycle, still in the
    // rise. The result stays between 1 - swellDepth and 1 for depths from 0 to 1.
    double x = v.swellCycles * clipTime / period + v.swellPhase;
    x -= std::floor(x);
    constexpr double kRise = 0.35;
    const float shape = x < kRise ? RaisedCosine(x / kRise) : 1.0f - RaisedCosine((x - kRise) / (1.0 - kRise));
    return 1.0f - v.swellDepth + v.swellDepth * shape;
}

// The share of the gap to its input that a one-pole filter closes per sample: about 0.12 for 1000
// Hz at 48000 samples per second.
float OnePoleCoefficient(double cutoff, int sampleRate) {
    return static_cast<float>(1.0 - std::exp(-2.0 * kPi * cutoff / sampleRate));
}

// Renders one variant of a recipe. It holds references to both, so they must outlive it.
class Renderer {
public:
    Renderer(const SynthRecipe& recipe, const SynthVariant& variant)
        : recipe_(recipe),
          variant_(variant),
          rate_(recipe.sampleRate),
          channels_(recipe.channels),
          period_(static_cast<size_t>(std::lround(recipe.length * recipe.sampleRate))),
          span_(recipe.loop ? 2 * period_ : period_),
          pitch_(std::pow(2.0f, variant.transpose / 12.0f)),
          mix_(span_ * static_cast<size_t>(channels_), 0.0f) {}

    std::vector<float> Run() {
        for (size_t i = 0; i < recipe_.voices.size(); ++i) RenderVoice(recipe_.voices[i], i);
        std::vector<float> out = KeptWindow();
        // Scaling comes before fading, so the peak is measured on the unfaded samples.
        Normalise(out);
        if (!recipe_.loop) FadeEnds(out);
        return out;
    }

private:
    void RenderVoice(const SynthVoice& v, size_t index) {
        // The huge length for loops keeps the release in Edges from ever being reached, while an
        // attack shorter than the period falls in the first period, which is dropped.
        if (v.length < 0.0) {
            // A bed under the whole clip; in a loop it never starts or stops.
            Render(v, index, 0, span_, recipe_.loop ? 1e9 : recipe_.length);
            return;
        }
        const auto start = static_cast<size_t>(std::lround(v.at * rate_));
        const auto count = static_cast<size_t>(std::lround(v.length * rate_));
        Render(v, index, start, count, v.length);
        // In a 10 s loop, a 3 s voice at 9 s covers 9 to 12 s and again 19 to 22 s. The kept
        // window, 10 to 20 s, gets the first copy's tail at its start and the second copy's head
        // at its end.
        if (recipe_.loop) Render(v, index, start + period_, count, v.length);
    }

    // Adds one voice instance from timeline sample `start` for `count` samples.
    void Render(const SynthVoice& v, size_t index, size_t start, size_t count, double length) {
        std::vector<float> mono =
            v.source == SynthVoice::Source::Tone ? Tone(v, start, count, length) : std::vector<float>();
        for (int c = 0; c < channels_; ++c) {
            // A tone is the same in both channels and is made once; noise is made anew per channel
            // from a different seed, which gives it stereo width.
            if (v.source == SynthVoice::Source::Noise) mono = Noise(v, index, c, start, count, length);
            const float gain = v.gain * PanGain(v.pan, c);
            for (size_t i = 0; i < mono.size() && start + i < span_; ++i)
                mix_[(start + i) * channels_ + static_cast<size_t>(c)] += gain * mono[i];
        }
    }

    float PanGain(float pan, int channel) const {
        if (channels_ == 1) return 1.0f;
        const double angle = (pan + 1.0) * kPi / 4.0;  // equal power, 1 on both sides at the centre
        return static_cast<float>(std::sqrt(2.0) * (channel == 0 ? std::cos(angle) : std::sin(angle)));
    }

    std::vector<float> Tone(const SynthVoice& v, size_t start, size_t count, double length) const {
        std::vector<float> out(count, 0.0f);
        const double nyquistGuard = 0.45 * rate_;
        for (const SynthPartial& p : v.partials) {
            double phase = 0.0;
            double body = 1.0;
            // The time in which the partial falls to 1/e of its level. A larger decayScale
            // shortens it: 0.6 s with a scale of 2 becomes 0.3 s.
            const double decay = v.decay > 0.0f ? v.decay / p.decayScale : 0.0;
            const double decayStep = decay > 0.0 ? std::exp(-1.0 / (decay * rate_)) : 1.0;
            if (v.glideTime <= 0.0f) {
                SteadyPartial(v, p, decayStep, out);
                continue;
            }
            for (size_t i = 0; i < count; ++i) {
                const double t = static_cast<double>(i) / rate_;
                // glideTo is a frequency ratio reached at glideTime and then held. From 440 Hz
                // with a ratio of 0.5 over 0.2 s, the pitch is about 311 Hz at 0.1 s and 220 Hz
                // from 0.2 s on.
                const double glide = v.glideTime > 0.0f ? std::pow(v.glideTo, std::min(t / v.glideTime, 1.0)) : 1.0;
                const double hz = v.frequency * pitch_ * glide * p.ratio;
                if (hz < nyquistGuard) out[i] += static_cast<float>(p.amplitude * body * std::sin(phase));
                // Summing the phase step by step keeps the wave continuous while the pitch slides,
                // even through samples muted by the guard.
                phase += 2.0 * kPi * hz / rate_;
                if (phase >= 2.0 * kPi) phase -= 2.0 * kPi;
                if (t >= v.attack) body *= decayStep;
            }
        }
        for (size_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / rate_;
            // Edges runs on the voice's own time, Swell on the clip's, so voices with the same
            // swell settings rise and fall together wherever they start.
            out[i] *= Edges(v, t, length) * Swell(v, static_cast<double>(start + i) / rate_, recipe_.length);
        }
        return out;
    }

    // A partial of one pitch turns a unit phasor by the same angle every sample: a complex product
    // in place of a sine per sample, which made a long clip's synthesis hold up the first frame.
    void SteadyPartial(const SynthVoice& v, const SynthPartial& p, double decayStep, std::vector<float>& out) const {
        const double hz = v.frequency * pitch_ * p.ratio;
        if (hz >= 0.45 * rate_) return;  // above the guard below Nyquist: left out, as a sliding one is
        const double step = 2.0 * kPi * hz / rate_;
        const double turnCos = std::cos(step), turnSin = std::sin(step);
        double re = 1.0, im = 0.0, body = 1.0;
        const auto attackEnd = static_cast<double>(v.attack);
        for (size_t i = 0; i < out.size(); ++i) {
            out[i] += static_cast<float>(p.amplitude * body * im);
            // Held apart because the next line still needs the old re; im is the sine that gets
            // added to the output.
            const double turned = re * turnCos - im * turnSin;
            im = im * turnCos + re * turnSin;
            re = turned;
            if (i % 1024 == 1023) {  // rounding would slowly change the phasor's length
                const double length = std::sqrt(re * re + im * im);
                re /= length;
                im /= length;
            }
            if (static_cast<double>(i) / rate_ >= attackEnd) body *= decayStep;
        }
    }

    // Filtered noise. Its white source repeats every period, so a loop's noise joins up at the seam.
    std::vector<float> Noise(const SynthVoice& v, size_t index, int channel, size_t start, size_t count,
                             double length) const {
        // The seed depends only on variant, voice index and channel, so both copies of a looped
        // voice draw the same noise. Reordering a recipe's voices changes how its noise sounds.
        std::mt19937 engine(variant_.seed * 7919u + static_cast<uint32_t>(index) * 131u +
                            static_cast<uint32_t>(channel));
        std::uniform_real_distribution<float> uniform(-1.0f, 1.0f);
        std::vector<float> white(period_);
        for (float& w : white) w = uniform(engine);

        std::vector<float> out(count, 0.0f);
        float low1 = 0.0f, low2 = 0.0f, high = 0.0f, a = 1.0f;
        const float highA = v.highpass > 0.0f ? OnePoleCoefficient(v.highpass * pitch_, rate_) : 0.0f;
        double body = 1.0;
        const double decayStep = v.decay > 0.0f ? std::exp(-1.0 / (v.decay * rate_)) : 1.0;
        for (size_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / rate_;
            const double clipTime = static_cast<double>(start + i) / rate_;
            const float swell = Swell(v, clipTime, recipe_.length);
            // The cutoff follows the swell, so the noise brightens as it gets louder when
            // lowpassSwell is positive. The exponential is renewed only every 16 samples to save
            // work, and i = 0 sets it before its first use.
            if (v.lowpass > 0.0f && i % 16 == 0)
                a = OnePoleCoefficient((v.lowpass + v.lowpassSwell * swell) * pitch_, rate_);
            float x = white[(start + i) % period_];
            if (v.lowpass > 0.0f) {
                // Two one-pole stages in a row cut the highs more steeply than one.
                low1 += a * (x - low1);
                low2 += a * (low1 - low2);
                x = low2;
            }
            if (v.highpass > 0.0f) {
                // The highpass tracks the slow part of the signal and subtracts it.
                high += highA * (x - high);
                x -= high;
            }
            out[i] = static_cast<float>(x * body) * swell * Edges(v, t, length);
            if (t >= v.attack) body *= decayStep;
        }
        return out;
    }

    std::vector<float> KeptWindow() const {
        const size_t first = recipe_.loop ? period_ : 0;
        return {mix_.begin() + static_cast<std::ptrdiff_t>(first * channels_), mix_.end()};
    }

    void Normalise(std::vector<float>& out) const {
        float peak = 0.0f;
        for (float s : out) peak = std::max(peak, std::abs(s));
        if (peak <= 0.0f) return;
        // The target is in decibels: -6 dB is about 0.5, so a mix peaking at 2.0 is scaled by
        // about 0.25. Voice gains therefore matter only relative to each other. Silence returns
        // early, before a division by zero.
        const float scale = std::pow(10.0f, (recipe_.peak + variant_.gain) / 20.0f) / peak;
        for (float& s : out) s *= scale;
    }

    // A millisecond of fade at both ends guards against any layer that starts or stops hard.
    void FadeEnds(std::vector<float>& out) const {
        const size_t frames = out.size() / channels_;
        // 48 frames at 48000 samples per second; the cap at half the clip keeps the two fades from
        // overlapping in very short clips.
        const size_t fade = std::min(frames / 2, static_cast<size_t>(rate_ / 1000));
        for (size_t i = 0; i < fade; ++i) {
            const float g = RaisedCosine(static_cast<double>(i) / fade);
            for (int c = 0; c < channels_; ++c) {
                out[i * channels_ + c] *= g;
                out[(frames - 1 - i) * channels_ + c] *= g;
            }
        }
    }

    const SynthRecipe& recipe_;
    const SynthVariant& variant_;
    int rate_;
    int channels_;
    size_t period_;  // samples per channel of the clip
    size_t span_;    // samples per channel rendered: two periods for a loop
    float pitch_;    // the variant's transposition as a frequency ratio
    std::vector<float> mix_;
};

}  // namespace

ClipRef Synthesize(const SynthRecipe& recipe, size_t variant, std::string name) {
    // Must round as the renderer does for period_, since the clip reports this frame count before
    // its samples exist.
    const auto frames = static_cast<size_t>(std::lround(recipe.length * recipe.sampleRate));
    // Variants count from 0 here, and at() throws std::out_of_range beyond the last. The maker
    // captures copies because it may run long after the caller's recipe is gone.
    const SynthVariant chosen = recipe.variants.at(variant);
    return std::make_shared<const AudioClip>(std::move(name), recipe.sampleRate, recipe.channels, frames,
                                             [recipe, chosen] { return Renderer(recipe, chosen).Run(); });
}

}  // namespace sunbed
