#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace kelmora {
class byte_buffer;
class file_t;
} // namespace kelmora

namespace kelmora::audio {

// The byte order handed to every Vorbis read: 1 on a big-endian host, 0 on a little-endian one,
// so decoded 16-bit samples come out in host order.
extern const int sVorbisEndian;

// I/O callbacks for vorbisfile, in its order read, seek, close, tell. The data source is the
// object named by each family. No exception leaves them.

// Over a byte_buffer at its position. Seeking follows fseek: whence 0, 1 and 2 count from the
// start, the position and the end (size + offset); a target before the start gives -1, one past
// the end stops at the end.
std::size_t vorbis_mem_read(void* ptr, std::size_t size, std::size_t count, void* source);
int vorbis_mem_seek(void* source, std::int64_t offset, int whence);
int vorbis_mem_close(void* source);
long vorbis_mem_tell(void* source);

// Over an open file_t. A failing file operation gives 0 from read and -1 from seek and tell;
// close gives 0, or EOF when closing fails.
std::size_t vorbis_file_t_read(void* ptr, std::size_t size, std::size_t count, void* source);
int vorbis_file_t_seek(void* source, std::int64_t offset, int whence);
int vorbis_file_t_close(void* source);
long vorbis_file_t_tell(void* source);

// Over a C FILE*.
std::size_t vorbis_file_read(void* ptr, std::size_t size, std::size_t count, void* source);
int vorbis_file_seek(void* source, std::int64_t offset, int whence);
int vorbis_file_close(void* source);
long vorbis_file_tell(void* source);

} // namespace kelmora::audio
