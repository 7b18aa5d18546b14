/*
 * Turns a sound recipe into samples and samples into the bytes of an Ogg Vorbis file. The voices
 * are added one after another into a single mono buffer, which is limited only once they are all
 * in. The encoder then takes the samples in chunks, and its packets become pages appended to a
 * string. No clock or random seed enters either half.
 */
#include "SoundSynthesis.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace content {

namespace {

// Shared by synthesize and the short encodeOgg, so the rate written in the file is the one the
// samples were made at.
constexpr int SAMPLE_RATE = 22050;

}  // namespace

std::vector<float> synthesize(const SoundDef& s) {
    // The sound lasts until its latest voice ends: an end at 500 ms gives 500 * 22050 / 1000 =
    // 11025 samples.
    int total = 0;
    for (const VoiceDef& v : s.voices) total = std::max(total, v.startMs + v.lengthMs);
    std::vector<float> out(static_cast<size_t>(total) * SAMPLE_RATE / 1000, 0.0f);
    uint32_t noise = 0x12345678u;  // a fixed generator: the same sound on every run
    for (const VoiceDef& v : s.voices) {
        const size_t first = static_cast<size_t>(v.startMs) * SAMPLE_RATE / 1000;
        const size_t count = static_cast<size_t>(v.lengthMs) * SAMPLE_RATE / 1000;
        // The rise takes 110 samples (about 5 ms), or a quarter of a shorter voice: 10 ms is 220
        // samples, so 55.
        const size_t attack = std::min<size_t>(count / 4, SAMPLE_RATE / 200);
        double phase = 0;
        for (size_t k = 0; k < count && first + k < out.size(); ++k) {
            const double along = static_cast<double>(k) / static_cast<double>(count);
            // Phase counts cycles and grows by each sample's own frequency, so a slide from one
            // pitch to another has no jump in the wave.
            phase += (v.from + (v.to - v.from) * along) / SAMPLE_RATE;
            phase -= std::floor(phase);
            double w = 0;
            if (v.wave == "sine")
                w = std::sin(2 * 3.14159265358979323846 * phase);
            else if (v.wave == "square")
                w = phase < 0.5 ? 0.6 : -0.6;
            else if (v.wave == "saw")
                w = 2 * phase - 1;
            else {
                // The top 24 bits, scaled, run from -1 to just under 1. The state carries over
                // from voice to voice, so reordering noise voices changes their samples.
                noise = noise * 1664525u + 1013904223u;
                w = static_cast<double>(noise >> 8) / 8388608.0 - 1.0;
            }
            // A voice under 4 samples has an attack of 0; the test then skips the division.
            const double envelope = (k < attack ? static_cast<double>(k) / attack : 1.0) * (1.0 - along);
            out[first + k] += static_cast<float>(w * envelope * v.volume);
        }
    }
    for (float& x : out) x = std::clamp(x, -1.0f, 1.0f);
    return out;
}

std::string encodeOgg(const std::vector<float>& samples) {
    return encodeOgg(samples, 1, SAMPLE_RATE, 0.1f);
}

// A fixed stream serial number keeps the bytes the same from run to run.
std::string encodeOgg(const std::vector<float>& frames, int channels, int rate, float quality) {
    vorbis_info info;
    vorbis_info_init(&info);
    // On failure only the info has been set up, so it alone is cleared before the throw.
    if (channels < 1 || vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
        vorbis_info_clear(&info);
        throw Fault("the Ogg Vorbis encoder cannot be set up");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    std::string out;
    auto put = [&](const ogg_page& page) {
        out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
    };
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    // Flushing puts the three headers on pages of their own, so the audio starts on a fresh page,
    // as Vorbis in Ogg requires.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) put(page);
    const size_t chunk = 1024, width = static_cast<size_t>(channels), total = frames.size() / width;
    // The last round tells the encoder the stream ends, so it writes out the samples it holds.
    for (size_t at = 0;; at += chunk) {
        // The inner min stops the unsigned subtraction from wrapping once `at` passes the end:
        // 2500 frames go in as 1024, 1024, 452 and then 0.
        const size_t n = std::min(chunk, total - std::min(at, total));
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (size_t f = 0; f < n; ++f)
                for (size_t c = 0; c < width; ++c) buffer[c][f] = frames[(at + f) * width + c];
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) put(page);
            }
        }
        // Leaves only after the loop above has drained what the end of the stream released.
        if (n == 0) break;
    }
    while (ogg_stream_flush(&stream, &page)) put(page);
    // The info goes last, since the encoder state set up from it refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}
}  // namespace content
