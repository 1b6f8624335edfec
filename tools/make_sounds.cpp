// Writes the game's sounds, Card.wav, Shuffle.wav and ringout.wav, into a folder.
//   make_sounds <folder>
#include "tools/sound_synth.h"
#include "tools/wav.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sounds <folder>\n");
    return 2;
  }
  const std::string dir = argv[1];
  struct Output {
    const char* name;
    std::vector<float> samples;
  };
  // All three sounds are computed before the first file is written.
  const Output outputs[] = {{"Card.wav", larkspur::sounds::Card()},
                            {"Shuffle.wav", larkspur::sounds::Shuffle()},
                            {"ringout.wav", larkspur::sounds::Ringout()}};
  for (const Output& o : outputs) {
    const std::string path = dir + "/" + o.name;
    // The first failure ends the run and leaves earlier files in place. Status 1 means a failed
    // write, 2 a wrong command line.
    if (!larkspur::wav::Write(path, o.samples, larkspur::sounds::kRate)) {
      std::fprintf(stderr, "make_sounds: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
