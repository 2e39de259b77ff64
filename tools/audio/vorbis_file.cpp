/*
 * Encodes a mono float buffer as a variable-bitrate Ogg Vorbis file with libvorbisenc. The three
 * header packets go out first, then the samples are fed in chunks, and each block the encoder
 * finishes passes through analysis and the bitrate stage into packets and pages. A failed write is
 * only remembered while encoding runs on, so the clean-up at the end is reached in either case.
 */
#include "tools/audio/vorbis_file.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace sound {

bool WriteVorbis(const std::filesystem::path& file, const std::vector<float>& samples, int rate, float quality,
                 std::string& error) {
    std::filesystem::create_directories(file.parent_path());
    std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(file.string().c_str(), "wb"), &std::fclose);
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, rate, quality) != 0) {
        vorbis_info_clear(&vi);
        error = "the Vorbis encoder refused the settings";
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "village-sounds");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // The stream serial is derived from the file name alone, so no random number enters the
    // output; the mask keeps it from being negative.
    ogg_stream_init(&os, int(std::hash<std::string>{}(file.filename().string()) & 0x7FFFFFFF));
    bool ok = true;
    auto writePage = [&](const ogg_page& og) {
        ok = ok && std::fwrite(og.header, 1, og.header_len, out.get()) == std::size_t(og.header_len) &&
             std::fwrite(og.body, 1, og.body_len, out.get()) == std::size_t(og.body_len);
    };
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    // Flushing forces the headers out even if the page is not full, so that the audio starts on a
    // fresh page, as Vorbis in Ogg requires.
    ogg_page og;
    while (ogg_stream_flush(&os, &og)) writePage(og);

    auto drain = [&] {
        ogg_packet op;
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og)) writePage(og);
            }
        }
    };
    constexpr std::size_t kChunk = 4096;
    // 10000 samples go in as 4096, 4096 and 1808; an empty list skips straight to the end mark.
    for (std::size_t at = 0; at < samples.size(); at += kChunk) {
        const std::size_t n = std::min(kChunk, samples.size() - at);
        float** buffer = vorbis_analysis_buffer(&vd, int(n));
        std::copy_n(samples.data() + at, n, buffer[0]);
        vorbis_analysis_wrote(&vd, int(n));
        drain();
    }
    vorbis_analysis_wrote(&vd, 0);  // the end: the last page carries the exact sample count
    drain();
    while (ogg_stream_flush(&os, &og)) writePage(og);

    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    if (!ok) error = "cannot write " + file.string();
    return ok;
}

}  // namespace sound
