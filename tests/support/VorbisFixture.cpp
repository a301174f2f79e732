#include "tests/support/VorbisFixture.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <bit>
#include <cmath>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <vorbis/vorbisfile.h>

namespace kelmora::testing {

namespace {

constexpr float kQuality = 0.4f;
constexpr int kSerial = 4711;
constexpr long kBlockFrames = 1024;
constexpr double kAmplitude = 0.5;

double sample_at(const vorbis_fixture& f, long frame)
{
    if (f.shape == waveform::noise) {
        // A 32-bit integer hash of the frame: white noise that any run repeats.
        auto x = static_cast<std::uint32_t>(frame);
        x ^= x >> 16;
        x *= 0x7feb352du;
        x ^= x >> 15;
        x *= 0x846ca68bu;
        x ^= x >> 16;
        return kAmplitude * (static_cast<double>(x >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0);
    }
    if (f.shape == waveform::sine)
        return kAmplitude * std::sin(2.0 * std::numbers::pi * f.frequency * static_cast<double>(frame) / f.rate);
    const double span = f.frames > 1 ? static_cast<double>(f.frames - 1) : 1.0;
    return kAmplitude * (2.0 * static_cast<double>(frame % (f.frames > 0 ? f.frames : 1)) / span - 1.0);
}

void append_page(std::string& out, const ogg_page& page)
{
    out.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
}

} // namespace

std::string encode_vorbis(const vorbis_fixture& f)
{
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, f.channels, f.rate, kQuality) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error("vorbis_encode_init_vbr failed");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state os;
    ogg_stream_init(&os, kSerial);

    std::string out;
    ogg_packet header, header_comment, header_code;
    vorbis_analysis_headerout(&dsp, &comment, &header, &header_comment, &header_code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &header_comment);
    ogg_stream_packetin(&os, &header_code);
    ogg_page page;
    while (ogg_stream_flush(&os, &page) != 0)
        append_page(out, page);

    const auto drain = [&] {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&os, &packet);
                while ((f.page_bytes > 0 ? ogg_stream_pageout_fill(&os, &page, f.page_bytes)
                                         : ogg_stream_pageout(&os, &page))
                       != 0)
                    append_page(out, page);
            }
        }
    };
    for (long done = 0; done < f.frames;) {
        const long n = std::min(kBlockFrames, f.frames - done);
        float** channels = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
        for (int c = 0; c < f.channels; ++c)
            for (long i = 0; i < n; ++i)
                channels[c][i] = static_cast<float>(sample_at(f, done + i + c * f.channel_shift));
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        drain();
        done += n;
    }
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&os, &page) != 0)
        append_page(out, page);

    ogg_stream_clear(&os);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

void write_file(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

reference_decode decode_vorbis_file(const std::string& path)
{
    reference_decode result;
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0)
        return result;
    result.opened = true;
    const vorbis_info* info = ov_info(&file, -1);
    result.channels = info->channels;
    result.rate = info->rate;
    char chunk[4096];
    for (;;) {
        int bitstream = 0;
        const long n = ov_read(&file, chunk, sizeof chunk, std::endian::native == std::endian::big, 2, 1, &bitstream);
        if (n == 0)
            break;
        if (n < 0) {
            result.error = true;
            break;
        }
        result.pcm.append(chunk, static_cast<std::size_t>(n));
    }
    ov_clear(&file);
    return result;
}

std::vector<ogg_page_end> ogg_page_ends(const std::string& bytes)
{
    constexpr std::size_t kHeaderBytes = 27;
    std::vector<ogg_page_end> ends;
    std::size_t at = 0;
    while (at + kHeaderBytes <= bytes.size() && bytes.compare(at, 4, "OggS") == 0) {
        const auto segments = static_cast<unsigned char>(bytes[at + 26]);
        if (at + kHeaderBytes + segments > bytes.size())
            break;
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i)
            body += static_cast<unsigned char>(bytes[at + kHeaderBytes + i]);
        const std::size_t end = at + kHeaderBytes + segments + body;
        if (end > bytes.size())
            break;
        std::uint64_t granule = 0; // little-endian in the file
        for (std::size_t i = 8; i > 0; --i)
            granule = granule << 8 | static_cast<unsigned char>(bytes[at + 5 + i]);
        ends.push_back({end, static_cast<std::int64_t>(granule)});
        at = end;
    }
    return ends;
}

void set_page_granule(std::string& bytes, std::size_t page_start, std::int64_t granule)
{
    constexpr std::size_t kHeaderBytes = 27;
    auto* header = reinterpret_cast<unsigned char*>(bytes.data() + page_start);
    auto value = static_cast<std::uint64_t>(granule);
    for (std::size_t i = 0; i < 8; ++i, value >>= 8)
        header[6 + i] = static_cast<unsigned char>(value & 0xff);
    const std::size_t segments = header[26];
    long body = 0;
    for (std::size_t i = 0; i < segments; ++i)
        body += header[kHeaderBytes + i];
    ogg_page page;
    page.header = header;
    page.header_len = static_cast<long>(kHeaderBytes + segments);
    page.body = header + page.header_len;
    page.body_len = body;
    ogg_page_checksum_set(&page);
}

} // namespace kelmora::testing
