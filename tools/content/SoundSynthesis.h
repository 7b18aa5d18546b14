#pragma once
// A sound recipe made into samples, and the samples into an Ogg Vorbis file.

#include <string>
#include <vector>

#include "ContentModel.h"

namespace content {

// Mono samples from -1 to 1; the same recipe gives the same samples on every run.
std::vector<float> synthesize(const SoundDef& s);

// Ogg Vorbis of the game's sounds: mono at the recipes' rate, a low quality, for they are short
// and simple.
std::string encodeOgg(const std::vector<float>& samples);
// Ogg Vorbis of interleaved frames of `channels` samples from -1 to 1, at the rate and quality
// (-0.1 to 1) given. The same samples give the same bytes.
std::string encodeOgg(const std::vector<float>& frames, int channels, int rate, float quality);

}  // namespace content
