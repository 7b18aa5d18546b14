/*
 * Reads sound recipes line by line into a list of sounds, each with its voices. A "sound" line
 * opens a new entry and the "voice" lines below it add to the last one, so the order of lines
 * carries meaning. A malformed line stops the reading with a fault that names it.
 */
#include "Sounds.h"

namespace content {

std::vector<SoundDef> readSounds(const fs::path& root, const std::string& file) {
    Source src = readSource(root, file);
    std::vector<SoundDef> sounds;
    for (size_t i = 0; i < src.lines.size(); ++i) {
        if (isBlankOrComment(src.lines[i])) continue;
        auto t = tokens(src.lines[i]);
        if (t[0] == "sound") {
            // The size is tested first, so the later indexes exist; it is a minimum because the
            // name may be several words.
            if (t.size() < 6 || (t[2] != "sfx" && t[2] != "music") || (t[3] != "loop" && t[3] != "once"))
                src.fail(i, "expected \"sound ID sfx|music loop|once VOLUME NAME\"");
            SoundDef s;
            s.id = toInt(src, i, t[1], "the sound id");
            s.music = t[2] == "music";
            s.loop = t[3] == "loop";
            s.volume = toNumber(src, i, t[4], "the volume");
            s.name = rest(t, 5);
            for (const SoundDef& o : sounds)
                if (o.id == s.id) src.fail(i, "the sound id " + t[1] + " is used twice");
            sounds.push_back(std::move(s));
        } else if (t[0] == "voice") {
            if (sounds.empty()) src.fail(i, "a voice belongs to the sound above it");
            if (t.size() != 7 || (t[1] != "sine" && t[1] != "square" && t[1] != "saw" && t[1] != "noise"))
                src.fail(i,
                         "expected \"voice sine|square|saw|noise FROM_HZ TO_HZ START_MS LENGTH_MS VOLUME\"");
            VoiceDef v;
            v.wave = t[1];
            v.from = toNumber(src, i, t[2], "the frequency");
            v.to = toNumber(src, i, t[3], "the frequency");
            v.startMs = toInt(src, i, t[4], "the start");
            v.lengthMs = toInt(src, i, t[5], "the length");
            v.volume = toNumber(src, i, t[6], "the volume");
            // The end counts, not just the start: 9500 + 600 ms is refused. The limit also bounds
            // the buffer synthesize allocates for these voices.
            if (v.startMs < 0 || v.lengthMs <= 0 || v.startMs + v.lengthMs > 10000)
                src.fail(i, "a voice lies within the first 10 seconds");
            if (v.volume < 0 || v.volume > 1) src.fail(i, "a volume runs from 0 to 1");
            sounds.back().voices.push_back(v);
        } else {
            src.fail(i, "unknown directive \"" + t[0] + "\"");
        }
    }
    // Known only once the whole file is read, since voices follow their sound; the fault therefore
    // names the sound and no line.
    for (const SoundDef& s : sounds)
        if (s.voices.empty()) throw Fault(src.name + ": the sound " + s.name + " has no voice");
    return sounds;
}

}  // namespace content
