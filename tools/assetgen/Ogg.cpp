#include "Ogg.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Tovarin::Nestfall::AssetGen {
namespace {

// A fixed stream serial number keeps the file the same from run to run, so an
// unchanged sound is not rewritten.
constexpr int kSerial = 0x4E455354;
constexpr int kChunk = 4096;  // samples handed to the encoder at a time

// The libvorbis and libogg states, released in the right order whatever happens.
struct Encoder {
    vorbis_info Info{};
    vorbis_comment Comment{};
    vorbis_dsp_state Dsp{};
    vorbis_block Block{};
    ogg_stream_state Stream{};
    bool DspReady = false;
    bool StreamReady = false;

    Encoder() {
        vorbis_info_init(&Info);
        vorbis_comment_init(&Comment);
    }
    ~Encoder() {
        if (StreamReady) ogg_stream_clear(&Stream);
        if (DspReady) {
            vorbis_block_clear(&Block);
            vorbis_dsp_clear(&Dsp);
        }
        vorbis_comment_clear(&Comment);
        vorbis_info_clear(&Info);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

void Append(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<std::uint8_t> EncodeOgg(std::span<const float> samples, int sampleRate, float quality) {
    Encoder e;
    if (sampleRate <= 0 ||
        vorbis_encode_init_vbr(&e.Info, 1, sampleRate, std::clamp(quality, -0.1f, 1.0f)) != 0)
        throw std::runtime_error("the Vorbis encoder refuses a sample rate of " + std::to_string(sampleRate));
    vorbis_comment_add_tag(&e.Comment, "ENCODER", "nf_assetgen");
    if (vorbis_analysis_init(&e.Dsp, &e.Info) != 0)
        throw std::runtime_error("the Vorbis encoder did not start");
    vorbis_block_init(&e.Dsp, &e.Block);
    e.DspReady = true;
    ogg_stream_init(&e.Stream, kSerial);
    e.StreamReady = true;

    std::vector<std::uint8_t> out;
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&e.Dsp, &e.Comment, &header, &comments, &codebooks);
    ogg_stream_packetin(&e.Stream, &header);
    ogg_stream_packetin(&e.Stream, &comments);
    ogg_stream_packetin(&e.Stream, &codebooks);
    ogg_page page;
    // The headers end a page of their own, as decoders expect.
    while (ogg_stream_flush(&e.Stream, &page) != 0)
        Append(out, page);

    std::size_t at = 0;
    bool ended = false;
    while (!ended) {
        const std::size_t n = std::min<std::size_t>(kChunk, samples.size() - at);
        if (n == 0) {
            vorbis_analysis_wrote(&e.Dsp, 0);  // end of stream
        } else {
            float** buffer = vorbis_analysis_buffer(&e.Dsp, static_cast<int>(n));
            for (std::size_t i = 0; i < n; ++i) {
                const float s = samples[at + i];
                buffer[0][i] = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
            }
            vorbis_analysis_wrote(&e.Dsp, static_cast<int>(n));
            at += n;
        }
        while (vorbis_analysis_blockout(&e.Dsp, &e.Block) == 1) {
            vorbis_analysis(&e.Block, nullptr);
            vorbis_bitrate_addblock(&e.Block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&e.Dsp, &packet) == 1) {
                ogg_stream_packetin(&e.Stream, &packet);
                while (ogg_stream_pageout(&e.Stream, &page) != 0) {
                    Append(out, page);
                    if (ogg_page_eos(&page) != 0) ended = true;
                }
            }
        }
        // A stream whose last packet did not fill a page: flush what is left.
        if (n == 0 && !ended) {
            while (ogg_stream_flush(&e.Stream, &page) != 0)
                Append(out, page);
            ended = true;
        }
    }
    return out;
}

}  // namespace Tovarin::Nestfall::AssetGen
