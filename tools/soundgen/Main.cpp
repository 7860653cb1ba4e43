// tw_soundgen: synthesises the game's sound clips from recipe files.
//
//   tw_soundgen content/sounds/button.json -o build/generated-assets/Audio/button.wav
//   tw_soundgen content/sounds/*.json --output-dir build/generated-assets/Audio
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "tools/soundgen/Master.h"
#include "tools/soundgen/Recipe.h"
#include "tools/soundgen/Synth.h"
#include "tools/soundgen/Wav.h"

namespace {

double Decibels(double level) { return level > 0.0 ? 20.0 * std::log10(level) : -200.0; }

// Prints one line per clip, measured on the finished 16-bit samples: length, peak, root mean
// square level and mean. A mean away from zero shows an offset left in the clip.
void Report(const std::string& name, const std::vector<int16_t>& samples, int rate) {
    double peak = 0.0;
    double sumSquares = 0.0;
    double sum = 0.0;
    for (int16_t sample : samples) {
        const double value = sample / 32768.0;
        peak = std::max(peak, std::abs(value));
        sumSquares += value * value;
        sum += value;
    }
    // An empty clip is counted as one sample, which keeps the two averages from dividing by zero.
    const double count = static_cast<double>(std::max<size_t>(samples.size(), 1));
    std::printf("%-10s %7.3f s  peak %6.1f dBFS  rms %6.1f dBFS  mean %+.6f\n", name.c_str(),
                static_cast<double>(samples.size()) / rate, Decibels(peak), Decibels(std::sqrt(sumSquares / count)),
                sum / count);
}

}  // namespace

// Exit status: 0 on success, 1 when a recipe cannot be loaded, rendered or written, 2 when the
// output options do not fit. CLI11_PARSE returns by itself on a parse error or a help request.
int main(int argc, char** argv) {
    CLI::App app{"Synthesises sound clips (16-bit mono WAV) from recipe files."};
    std::vector<std::filesystem::path> recipes;
    std::filesystem::path output;
    std::filesystem::path outputDir;
    bool quiet = false;
    app.add_option("recipes", recipes, "Recipe files (.json)")->required()->check(CLI::ExistingFile);
    auto* single = app.add_option("-o,--output", output, "The WAV file to write (one recipe only)");
    app.add_option("--output-dir", outputDir, "Folder for <recipe name>.wav files")->excludes(single);
    app.add_flag("-q,--quiet", quiet, "Print nothing on success");
    CLI11_PARSE(app, argc, argv);

    if (output.empty() && outputDir.empty()) {
        std::fprintf(stderr, "tw_soundgen: give --output or --output-dir\n");
        return 2;
    }
    // Several recipes would overwrite one another in the single target.
    if (!output.empty() && recipes.size() != 1) {
        std::fprintf(stderr, "tw_soundgen: --output takes exactly one recipe\n");
        return 2;
    }

    try {
        // Recipes are finished one by one, so a failure stops the run but leaves the clips already
        // written in place.
        for (const std::filesystem::path& file : recipes) {
            const tw::soundgen::Recipe recipe = tw::soundgen::LoadRecipe(file);
            tw::soundgen::MasterSettings settings;
            // The rate has to be the same for mastering, the WAV file and the report, so all three
            // take it from the recipe.
            settings.sampleRate = recipe.sampleRate;
            settings.peakDb = recipe.peakDb;
            settings.loop = recipe.loop;
            const std::vector<int16_t> samples = tw::soundgen::Master(tw::soundgen::Render(recipe), settings);
            const std::filesystem::path target = output.empty() ? outputDir / (recipe.name + ".wav") : output;
            tw::soundgen::WriteWav(target, samples, recipe.sampleRate);
            if (!quiet) Report(recipe.name, samples, recipe.sampleRate);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tw_soundgen: %s\n", error.what());
        return 1;
    }
    return 0;
}
