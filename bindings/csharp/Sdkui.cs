// sdkui for C# engines: the C interface of include/sdkui/sdkui.h through P/Invoke, with the module
// as a SafeHandle-owned object, the host's calls built from dictionaries and the module's calls
// read into C# types. One file; add it to the game's scripts and put the library where the
// runtime's loader finds "sdkui" (libsdkui.so, sdkui.dll).
//
// Callbacks: one static delegate of each kind serves every module and finds its module by a number
// handed to C as user data, so no delegate the library may call is ever collected, and a module the
// game drops without Dispose can still be called back safely until its finalizer destroys it.
// Every call runs on the thread that called Application.Init (the thread of Qt's event loop); a
// module the collector finalizes elsewhere is destroyed at the next Application.ProcessEvents.
// Texts cross as UTF-8 in both directions.
using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;
using System.Text;

namespace Sdkui
{
    public enum Status { Ok = 0, NullArgument = 1, NoApplication = 2, Failed = 3, NotPending = 4, WrongThread = 5 }
    public enum FrameTarget { Pixels = 0, GlTexture = 1, VulkanImage = 2 }
    public enum PointerKind { Down = 0, Move = 1, Up = 2, Cancel = 3 }
    public enum Key
    {
        Left = 0, Right = 1, Up = 2, Down = 3, Tab = 4, Backtab = 5, Return = 6, Escape = 7,
        Back = 8, Backspace = 9, Delete = 10, Home = 11, End = 12, Space = 13,
    }

    /// <summary>A call of the library that did not succeed; the library printed why.</summary>
    public sealed class SdkuiException : Exception
    {
        public Status Status { get; }

        public SdkuiException(string call, Status status) : base(call + ": " + status) { Status = status; }
    }

    /// <summary>A rectangle of the game's frame, in its physical pixels.</summary>
    public struct Rect
    {
        public int X, Y, Width, Height;

        public bool IsEmpty => Width == 0 || Height == 0;
    }

    /// <summary>A call of the module's: its method and argument (a text, a list of texts, flags
    /// and numbers, or null).</summary>
    public sealed class ModuleCall
    {
        public string Channel;
        public string Method;
        public object Argument;
        public byte[] Bytes;
    }

    /// <summary>A node of the accessible tree, as an update describes it.</summary>
    public sealed class TreeNode
    {
        public long Id;
        public long? Parent;
        public long? Caret;
        public string Role, Name, Description, Value, Placeholder;
        public readonly HashSet<string> States = new HashSet<string>();
        public readonly HashSet<string> Actions = new HashSet<string>();
        public readonly List<long> Children = new List<long>();
        public double X, Y, Width, Height;
    }

    /// <summary>An accessibility update: what changed in the tree since the last one.</summary>
    public sealed class TreeUpdate
    {
        public long Root;
        public long? Focus;
        public readonly List<TreeNode> Nodes = new List<TreeNode>();
        public readonly List<long> Removed = new List<long>();
        public readonly List<KeyValuePair<string, bool>> Announcements = new List<KeyValuePair<string, bool>>();
    }

    internal static class Utf8
    {
        // A string as C reads it: UTF-8 and a terminating zero; null stays null.
        public static byte[] Of(string text)
        {
            if (text == null)
            {
                return null;
            }
            var bytes = new byte[Encoding.UTF8.GetByteCount(text) + 1];
            Encoding.UTF8.GetBytes(text, 0, text.Length, bytes, 0);
            return bytes;
        }

        public static string From(IntPtr text)
        {
            if (text == IntPtr.Zero)
            {
                return null;
            }
            int length = 0;
            while (Marshal.ReadByte(text, length) != 0)
            {
                ++length;
            }
            var bytes = new byte[length];
            Marshal.Copy(text, bytes, 0, length);
            return Encoding.UTF8.GetString(bytes);
        }

        public static string From(byte[] room)
        {
            int length = Array.IndexOf(room, (byte)0);
            return Encoding.UTF8.GetString(room, 0, length < 0 ? room.Length : length);
        }
    }

    internal static class Native
    {
        const string Library = "sdkui";

        [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
        public delegate void Sink(IntPtr channel, IntPtr message, UIntPtr size, IntPtr reply, IntPtr userData);
        [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
        public delegate void Notify(IntPtr userData);
        [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
        public delegate void TextInput(int wanted, double x, double y, double width, double height, IntPtr userData);
        [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
        public delegate void Accessibility(IntPtr update, UIntPtr size, IntPtr userData);
        [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
        public delegate void AssetReader(IntPtr name, IntPtr request, IntPtr userData);

        [DllImport(Library)] public static extern Status sdkui_init_application(IntPtr argc, IntPtr argv);
        [DllImport(Library)] public static extern Status sdkui_process_events(int milliseconds);
        [DllImport(Library)] public static extern IntPtr sdkui_create(Sink sink, IntPtr userData);
        [DllImport(Library)] public static extern IntPtr sdkui_create_offscreen(Sink sink, IntPtr userData);
        [DllImport(Library)] public static extern void sdkui_destroy(IntPtr module);
        [DllImport(Library)] public static extern Status sdkui_start(ModuleHandle module, byte[] route);
        [DllImport(Library)] public static extern Status sdkui_push_route(ModuleHandle module, byte[] route);
        [DllImport(Library)] public static extern Status sdkui_pop_route(ModuleHandle module);
        [DllImport(Library)] public static extern Status sdkui_prewarm(ModuleHandle module, Notify fn, IntPtr userData);
        [DllImport(Library)] public static extern Status sdkui_handle_message(ModuleHandle module, byte[] channel, byte[] message, UIntPtr size, IntPtr onReply, IntPtr userData);
        [DllImport(Library)] public static extern Status sdkui_reply(IntPtr reply, byte[] bytes, UIntPtr size);
        [DllImport(Library)] public static extern Status sdkui_set_view_size(ModuleHandle module, double width, double height);
        [DllImport(Library)] public static extern Status sdkui_set_safe_area_insets(ModuleHandle module, double left, double top, double right, double bottom);
        [DllImport(Library)] public static extern Status sdkui_set_keyboard_height(ModuleHandle module, double height);
        [DllImport(Library)] public static extern Status sdkui_add_asset_folder(ModuleHandle module, byte[] folder);
        [DllImport(Library)] public static extern Status sdkui_add_font_file(ModuleHandle module, byte[] path);
        [DllImport(Library)] public static extern Status sdkui_add_font_data(ModuleHandle module, byte[] bytes, UIntPtr size);
        [DllImport(Library)] public static extern Status sdkui_set_asset_reader(ModuleHandle module, AssetReader fn, IntPtr userData);
        [DllImport(Library)] public static extern Status sdkui_asset_found(IntPtr request, byte[] bytes, UIntPtr size);
        [DllImport(Library)] public static extern Status sdkui_set_frame_target(ModuleHandle module, FrameTarget target);
        [DllImport(Library)] public static extern Status sdkui_set_device_pixel_ratio(ModuleHandle module, double ratio);
        [DllImport(Library)] public static extern Status sdkui_render_pixels(ModuleHandle module, IntPtr rgba, int width, int height, int stride);
        [DllImport(Library)] public static extern Status sdkui_render_bgra_pixels(ModuleHandle module, IntPtr bgra, int width, int height, int stride);
        [DllImport(Library)] public static extern Status sdkui_render_gl_texture(ModuleHandle module, uint texture, int width, int height);
        [DllImport(Library)] public static extern Status sdkui_changed_rect(ModuleHandle module, out Rect rect);
        [DllImport(Library)] public static extern Status sdkui_redraw_whole(ModuleHandle module);
        [DllImport(Library)] public static extern Status sdkui_set_frame_callback(ModuleHandle module, Notify fn, IntPtr userData);
        [DllImport(Library)] public static extern Status sdkui_pointer(ModuleHandle module, PointerKind kind, int id, double x, double y);
        [DllImport(Library)] public static extern Status sdkui_scroll(ModuleHandle module, double x, double y, double notchesX, double notchesY);
        [DllImport(Library)] public static extern Status sdkui_key(ModuleHandle module, Key key, int pressed);
        [DllImport(Library)] public static extern Status sdkui_text(ModuleHandle module, byte[] utf8);
        [DllImport(Library)] public static extern Status sdkui_compose_text(ModuleHandle module, byte[] utf8);
        [DllImport(Library)] public static extern Status sdkui_set_text_input_callback(ModuleHandle module, TextInput fn, IntPtr userData);
        [DllImport(Library)] public static extern Status sdkui_set_accessibility_callback(ModuleHandle module, Accessibility fn, IntPtr userData);
        [DllImport(Library)] public static extern Status sdkui_accessibility_action(ModuleHandle module, long node, byte[] action, byte[] utf8);

        [DllImport(Library)] public static extern IntPtr sdkui_call_begin(byte[] method);
        [DllImport(Library)] public static extern Status sdkui_call_add_text(IntPtr call, byte[] key, byte[] utf8);
        [DllImport(Library)] public static extern Status sdkui_call_add_flag(IntPtr call, byte[] key, int flag);
        [DllImport(Library)] public static extern Status sdkui_call_add_number(IntPtr call, byte[] key, double number);
        [DllImport(Library)] public static extern IntPtr sdkui_call_bytes(IntPtr call, out UIntPtr size);
        [DllImport(Library)] public static extern void sdkui_call_free(IntPtr call);
        [DllImport(Library)] public static extern Status sdkui_call_method(byte[] message, UIntPtr size, byte[] method, UIntPtr room);
        [DllImport(Library)] public static extern Status sdkui_call_text_argument(byte[] message, UIntPtr size, byte[] text, UIntPtr room);
        [DllImport(Library)] public static extern Status sdkui_call_list_size(byte[] message, UIntPtr size, out UIntPtr count);
        [DllImport(Library)] public static extern Status sdkui_call_list_text(byte[] message, UIntPtr size, UIntPtr index, byte[] text, UIntPtr room);
        [DllImport(Library)] public static extern Status sdkui_call_list_flag(byte[] message, UIntPtr size, UIntPtr index, out int flag);
        [DllImport(Library)] public static extern Status sdkui_call_list_number(byte[] message, UIntPtr size, UIntPtr index, out double number);

        [DllImport(Library)] public static extern IntPtr sdkui_tree_update_read(IntPtr bytes, UIntPtr size);
        [DllImport(Library)] public static extern void sdkui_tree_update_free(IntPtr update);
        [DllImport(Library)] public static extern Status sdkui_tree_update_root(IntPtr update, out long root);
        [DllImport(Library)] public static extern Status sdkui_tree_update_focus(IntPtr update, out int hasFocus, out long focus);
        [DllImport(Library)] public static extern Status sdkui_tree_update_count(IntPtr update, byte[] list, out UIntPtr count);
        [DllImport(Library)] public static extern Status sdkui_tree_update_removed(IntPtr update, UIntPtr index, out long id);
        [DllImport(Library)] public static extern Status sdkui_tree_update_announcement(IntPtr update, UIntPtr index, byte[] text, UIntPtr room, out UIntPtr needed, out int assertive);
        [DllImport(Library)] public static extern Status sdkui_tree_node_number(IntPtr update, UIntPtr index, byte[] key, out long number);
        [DllImport(Library)] public static extern Status sdkui_tree_node_text(IntPtr update, UIntPtr index, byte[] key, byte[] text, UIntPtr room, out UIntPtr needed);
        [DllImport(Library)] public static extern Status sdkui_tree_node_has(IntPtr update, UIntPtr index, byte[] word, out int has);
        [DllImport(Library)] public static extern Status sdkui_tree_node_child_count(IntPtr update, UIntPtr index, out UIntPtr count);
        [DllImport(Library)] public static extern Status sdkui_tree_node_child(IntPtr update, UIntPtr index, UIntPtr child, out long id);
        [DllImport(Library)] public static extern Status sdkui_tree_node_bounds(IntPtr update, UIntPtr index, out double x, out double y, out double width, out double height);

        public static void Check(Status status, string call)
        {
            if (status != Status.Ok)
            {
                throw new SdkuiException(call, status);
            }
        }
    }

    /// <summary>Owns the library's module: destroyed once, by Dispose or by the finalizer.</summary>
    public sealed class ModuleHandle : SafeHandle
    {
        internal int Number;

        internal ModuleHandle() : base(IntPtr.Zero, true) { }

        public override bool IsInvalid => handle == IntPtr.Zero;

        internal void Take(IntPtr module, int number)
        {
            SetHandle(module);
            Number = number;
        }

        protected override bool ReleaseHandle()
        {
            Module.Forget(Number);
            Application.Destroy(handle);
            return true;
        }
    }

    /// <summary>Qt's application, made once for the process.</summary>
    public static class Application
    {
        static IntPtr argc, argv;
        static int thread = -1;
        // Modules whose finalizer ran on the runtime's finalizer thread, which the library
        // refuses: destroyed on the application's thread at its next call.
        static readonly List<IntPtr> dropped = new List<IntPtr>();

        internal static void Destroy(IntPtr module)
        {
            if (Environment.CurrentManagedThreadId == thread)
            {
                Native.sdkui_destroy(module);
                return;
            }
            lock (dropped)
            {
                dropped.Add(module);
            }
        }

        internal static void DestroyDropped()
        {
            IntPtr[] modules;
            lock (dropped)
            {
                modules = dropped.ToArray();
                dropped.Clear();
            }
            foreach (IntPtr module in modules)
            {
                Native.sdkui_destroy(module);
            }
        }

        /// <summary>Makes Qt's application if the process has none; on the thread that will
        /// call everything else.</summary>
        public static void Init(string name = "sdkui-csharp")
        {
            if (argc == IntPtr.Zero)
            {
                // Qt keeps the arguments for the process: allocated once, never freed.
                byte[] program = Utf8.Of(name);
                IntPtr text = Marshal.AllocHGlobal(program.Length);
                Marshal.Copy(program, 0, text, program.Length);
                argv = Marshal.AllocHGlobal(2 * IntPtr.Size);
                Marshal.WriteIntPtr(argv, 0, text);
                Marshal.WriteIntPtr(argv, IntPtr.Size, IntPtr.Zero);
                argc = Marshal.AllocHGlobal(sizeof(int));
                Marshal.WriteInt32(argc, 1);
            }
            Native.Check(Native.sdkui_init_application(argc, argv), "sdkui_init_application");
            thread = Environment.CurrentManagedThreadId;
        }

        /// <summary>Runs Qt's event loop for about milliseconds (0: what is pending), after
        /// destroying the modules the game dropped.</summary>
        public static void ProcessEvents(int milliseconds = 0)
        {
            DestroyDropped();
            Native.Check(Native.sdkui_process_events(milliseconds), "sdkui_process_events");
        }
    }

    /// <summary>The standard encoding of the module's channel, for calls built and read.</summary>
    public static class Calls
    {
        /// <summary>A call of method with a map of texts, flags and numbers, in the map's
        /// order.</summary>
        public static byte[] Encode(string method, IEnumerable<KeyValuePair<string, object>> map)
        {
            IntPtr call = Native.sdkui_call_begin(Utf8.Of(method));
            if (call == IntPtr.Zero)
            {
                throw new ArgumentException("not a method name: " + method);
            }
            try
            {
                foreach (var entry in map)
                {
                    byte[] key = Utf8.Of(entry.Key);
                    object value = entry.Value;
                    Status status;
                    if (value is string)
                    {
                        status = Native.sdkui_call_add_text(call, key, Utf8.Of((string)value));
                    }
                    else if (value is bool)
                    {
                        status = Native.sdkui_call_add_flag(call, key, (bool)value ? 1 : 0);
                    }
                    else if (value is int || value is double)
                    {
                        status = Native.sdkui_call_add_number(call, key, Convert.ToDouble(value));
                    }
                    else
                    {
                        throw new ArgumentException("key " + entry.Key + ": " +
                            (value == null ? "null" : value.GetType().Name) + " is no text, flag or number");
                    }
                    Native.Check(status, "sdkui_call_add (" + entry.Key + ")");
                }
                IntPtr bytes = Native.sdkui_call_bytes(call, out UIntPtr size);
                var encoded = new byte[(int)size];
                Marshal.Copy(bytes, encoded, 0, encoded.Length);
                return encoded;
            }
            finally
            {
                Native.sdkui_call_free(call);
            }
        }

        /// <summary>A call of the module's as it arrives in the sink, or null for bytes that are
        /// no call.</summary>
        public static ModuleCall Read(byte[] message)
        {
            var size = (UIntPtr)message.Length;
            // No text of a message is longer than the message.
            var room = new byte[message.Length + 1];
            var roomSize = (UIntPtr)room.Length;
            if (Native.sdkui_call_method(message, size, room, roomSize) != Status.Ok)
            {
                return null;
            }
            var call = new ModuleCall { Method = Utf8.From(room), Bytes = message };
            if (Native.sdkui_call_text_argument(message, size, room, roomSize) == Status.Ok)
            {
                call.Argument = Utf8.From(room);
            }
            else if (Native.sdkui_call_list_size(message, size, out UIntPtr count) == Status.Ok)
            {
                var items = new object[(int)count];
                for (int index = 0; index < items.Length; ++index)
                {
                    var at = (UIntPtr)index;
                    if (Native.sdkui_call_list_text(message, size, at, room, roomSize) == Status.Ok)
                    {
                        items[index] = Utf8.From(room);
                    }
                    else if (Native.sdkui_call_list_flag(message, size, at, out int flag) == Status.Ok)
                    {
                        items[index] = flag != 0;
                    }
                    else if (Native.sdkui_call_list_number(message, size, at, out double number) == Status.Ok)
                    {
                        items[index] = number;
                    }
                }
                call.Argument = items;
            }
            return call;
        }

        static readonly string[] NodeStates = {
            "focusable", "focused", "checkable", "checked", "selected", "disabled", "busy",
            "editable", "required", "offscreen",
        };
        static readonly string[] NodeActions = { "press", "toggle", "focus", "setvalue" };
        static readonly string[] NodeTexts = { "role", "name", "description", "value", "placeholder" };

        static string Text(Func<byte[], UIntPtr, Tuple<Status, UIntPtr>> read)
        {
            var room = new byte[256];
            while (true)
            {
                var result = read(room, (UIntPtr)room.Length);
                if (result.Item1 == Status.Ok)
                {
                    return Utf8.From(room);
                }
                if ((ulong)result.Item2 <= (ulong)room.Length)
                {
                    return null;
                }
                room = new byte[(int)result.Item2];
            }
        }

        /// <summary>An accessibility update as the module hands it, or null for bytes that are no
        /// update.</summary>
        public static TreeUpdate ReadTree(IntPtr bytes, int size)
        {
            IntPtr update = Native.sdkui_tree_update_read(bytes, (UIntPtr)size);
            if (update == IntPtr.Zero)
            {
                return null;
            }
            try
            {
                var tree = new TreeUpdate();
                Native.sdkui_tree_update_root(update, out tree.Root);
                if (Native.sdkui_tree_update_focus(update, out int hasFocus, out long focus) == Status.Ok && hasFocus != 0)
                {
                    tree.Focus = focus;
                }
                Native.sdkui_tree_update_count(update, Utf8.Of("nodes"), out UIntPtr count);
                for (ulong index = 0; index < (ulong)count; ++index)
                {
                    var at = (UIntPtr)index;
                    var node = new TreeNode();
                    Native.sdkui_tree_node_number(update, at, Utf8.Of("id"), out node.Id);
                    if (Native.sdkui_tree_node_number(update, at, Utf8.Of("parent"), out long parent) == Status.Ok)
                    {
                        node.Parent = parent;
                    }
                    if (Native.sdkui_tree_node_number(update, at, Utf8.Of("caret"), out long caret) == Status.Ok)
                    {
                        node.Caret = caret;
                    }
                    var texts = new string[NodeTexts.Length];
                    for (int key = 0; key < NodeTexts.Length; ++key)
                    {
                        byte[] name = Utf8.Of(NodeTexts[key]);
                        texts[key] = Text((room, roomSize) => Tuple.Create(
                            Native.sdkui_tree_node_text(update, at, name, room, roomSize, out UIntPtr needed), needed));
                    }
                    node.Role = texts[0];
                    node.Name = texts[1];
                    node.Description = texts[2];
                    node.Value = texts[3];
                    node.Placeholder = texts[4];
                    foreach (string word in NodeStates)
                    {
                        if (Native.sdkui_tree_node_has(update, at, Utf8.Of(word), out int has) == Status.Ok && has != 0)
                        {
                            node.States.Add(word);
                        }
                    }
                    foreach (string word in NodeActions)
                    {
                        if (Native.sdkui_tree_node_has(update, at, Utf8.Of(word), out int has) == Status.Ok && has != 0)
                        {
                            node.Actions.Add(word);
                        }
                    }
                    Native.sdkui_tree_node_child_count(update, at, out UIntPtr children);
                    for (ulong child = 0; child < (ulong)children; ++child)
                    {
                        Native.sdkui_tree_node_child(update, at, (UIntPtr)child, out long id);
                        node.Children.Add(id);
                    }
                    Native.sdkui_tree_node_bounds(update, at, out node.X, out node.Y, out node.Width, out node.Height);
                    tree.Nodes.Add(node);
                }
                Native.sdkui_tree_update_count(update, Utf8.Of("removed"), out count);
                for (ulong index = 0; index < (ulong)count; ++index)
                {
                    Native.sdkui_tree_update_removed(update, (UIntPtr)index, out long id);
                    tree.Removed.Add(id);
                }
                Native.sdkui_tree_update_count(update, Utf8.Of("announcements"), out count);
                for (ulong index = 0; index < (ulong)count; ++index)
                {
                    int assertive = 0;
                    string text = Text((room, roomSize) => Tuple.Create(Native.sdkui_tree_update_announcement(
                        update, (UIntPtr)index, room, roomSize, out UIntPtr needed, out assertive), needed));
                    tree.Announcements.Add(new KeyValuePair<string, bool>(text, assertive != 0));
                }
                return tree;
            }
            finally
            {
                Native.sdkui_tree_update_free(update);
            }
        }
    }

    /// <summary>A module: a route's screens, drawn into the game's frame or a window of its
    /// own.</summary>
    public sealed class Module : IDisposable
    {
        static readonly byte[] Channel = Utf8.Of("sdkui/interop");
        static readonly byte[] NullReply = { 0x00, 0x00 };
        static readonly Dictionary<int, WeakReference<Module>> Live = new Dictionary<int, WeakReference<Module>>();
        static int lastNumber;

        // The one delegate of each kind the library calls, alive for the process.
        static readonly Native.Sink SinkCall = OnSink;
        static readonly Native.Notify FrameCall = data => Dispatch(data, m => { m.FrameWanted = true; m.OnFrame?.Invoke(m); });
        static readonly Native.Notify ReadyCall = data => Dispatch(data, m => m.onReady?.Invoke(m));
        static readonly Native.TextInput TextInputCall = (wanted, x, y, width, height, data) =>
            Dispatch(data, m => m.OnTextInput?.Invoke(m, wanted != 0, x, y, width, height));
        static readonly Native.Accessibility TreeCall = (update, size, data) => Dispatch(data, m =>
        {
            if (m.OnTree != null)
            {
                m.OnTree(m, Calls.ReadTree(update, (int)size));
            }
        });
        static readonly Native.AssetReader AssetCall = OnAsset;

        readonly ModuleHandle handle = new ModuleHandle();
        Action<Module> onReady;
        Func<string, byte[]> assetReader;

        /// <summary>Each call of the module's; the binding has answered it already, so the
        /// handler may hand in states, navigate or dispose the module.</summary>
        public Action<Module, ModuleCall> OnCall;
        /// <summary>The module has a new frame to draw (FrameWanted is set too).</summary>
        public Action<Module> OnFrame;
        /// <summary>A text field took the keyboard at a rectangle of the view, or none wants
        /// it.</summary>
        public Action<Module, bool, double, double, double, double> OnTextInput;
        /// <summary>Each accessibility update, once SetAccessibilityCallback was called.</summary>
        public Action<Module, TreeUpdate> OnTree;
        public bool FrameWanted;

        Module(bool offscreen, Action<Module, ModuleCall> onCall)
        {
            OnCall = onCall;
            int number;
            lock (Live)
            {
                number = ++lastNumber;
                Live[number] = new WeakReference<Module>(this);
            }
            IntPtr module = offscreen ? Native.sdkui_create_offscreen(SinkCall, (IntPtr)number)
                                      : Native.sdkui_create(SinkCall, (IntPtr)number);
            if (module == IntPtr.Zero)
            {
                Forget(number);
                throw new SdkuiException(offscreen ? "sdkui_create_offscreen" : "sdkui_create", Status.NoApplication);
            }
            handle.Take(module, number);
        }

        /// <summary>A module drawn into the game's frame.</summary>
        public static Module Offscreen(Action<Module, ModuleCall> onCall) => new Module(true, onCall);

        /// <summary>A module with a window of its own.</summary>
        public static Module Window(Action<Module, ModuleCall> onCall) => new Module(false, onCall);

        internal static void Forget(int number)
        {
            lock (Live)
            {
                Live.Remove(number);
            }
        }

        static void Dispatch(IntPtr data, Action<Module> work)
        {
            Module module = null;
            lock (Live)
            {
                if (Live.TryGetValue((int)data, out var reference))
                {
                    reference.TryGetTarget(out module);
                }
            }
            if (module == null)
            {
                return;
            }
            // An exception must not unwind through the library's frames.
            try
            {
                work(module);
            }
            catch (Exception problem)
            {
                Console.Error.WriteLine("sdkui: the game's handler failed: " + problem);
            }
        }

        static void OnSink(IntPtr channel, IntPtr message, UIntPtr size, IntPtr reply, IntPtr data)
        {
            var bytes = new byte[(int)size];
            Marshal.Copy(message, bytes, 0, bytes.Length);
            Native.sdkui_reply(reply, NullReply, (UIntPtr)NullReply.Length);
            Dispatch(data, module =>
            {
                ModuleCall call = Calls.Read(bytes) ?? new ModuleCall { Bytes = bytes };
                call.Channel = Utf8.From(channel);
                module.OnCall?.Invoke(module, call);
            });
        }

        static void OnAsset(IntPtr name, IntPtr request, IntPtr data)
        {
            Dispatch(data, module =>
            {
                byte[] bytes = module.assetReader?.Invoke(Utf8.From(name));
                if (bytes != null)
                {
                    Native.sdkui_asset_found(request, bytes, (UIntPtr)bytes.Length);
                }
            });
        }

        IntPtr Data => (IntPtr)handle.Number;

        public void Dispose()
        {
            handle.Dispose();
        }

        public void Start(string route) => Native.Check(Native.sdkui_start(handle, Utf8.Of(route)), "sdkui_start");
        public void Push(string route) => Native.Check(Native.sdkui_push_route(handle, Utf8.Of(route)), "sdkui_push_route");
        public void Pop() => Native.Check(Native.sdkui_pop_route(handle), "sdkui_pop_route");

        /// <summary>Hands in a screen's state: SetState("NoticeScreen", new Dictionary...).</summary>
        public void SetState(string screen, IEnumerable<KeyValuePair<string, object>> state) =>
            Send(Calls.Encode(screen + ".setState", state));

        /// <summary>Hands in an encoded message on the module's channel.</summary>
        public void Send(byte[] message) =>
            Native.Check(Native.sdkui_handle_message(handle, Channel, message, (UIntPtr)message.Length, IntPtr.Zero, IntPtr.Zero),
                         "sdkui_handle_message");

        public void Prewarm(Action<Module> ready)
        {
            onReady = ready;
            Native.Check(Native.sdkui_prewarm(handle, ReadyCall, Data), "sdkui_prewarm");
        }

        public void SetViewSize(double width, double height) =>
            Native.Check(Native.sdkui_set_view_size(handle, width, height), "sdkui_set_view_size");
        public void SetSafeAreaInsets(double left, double top, double right, double bottom) =>
            Native.Check(Native.sdkui_set_safe_area_insets(handle, left, top, right, bottom), "sdkui_set_safe_area_insets");
        public void SetKeyboardHeight(double height) =>
            Native.Check(Native.sdkui_set_keyboard_height(handle, height), "sdkui_set_keyboard_height");
        public void AddAssetFolder(string folder) =>
            Native.Check(Native.sdkui_add_asset_folder(handle, Utf8.Of(folder)), "sdkui_add_asset_folder");
        public void AddFontFile(string path) =>
            Native.Check(Native.sdkui_add_font_file(handle, Utf8.Of(path)), "sdkui_add_font_file");
        public void AddFontData(byte[] bytes) =>
            Native.Check(Native.sdkui_add_font_data(handle, bytes, (UIntPtr)bytes.Length), "sdkui_add_font_data");

        /// <summary>reader(name) returns the bytes of the game's file at that name under assets/,
        /// or null; null stops the asking.</summary>
        public void SetAssetReader(Func<string, byte[]> reader)
        {
            assetReader = reader;
            Native.Check(Native.sdkui_set_asset_reader(handle, reader != null ? AssetCall : null, Data), "sdkui_set_asset_reader");
        }

        public void SetFrameTarget(FrameTarget target) =>
            Native.Check(Native.sdkui_set_frame_target(handle, target), "sdkui_set_frame_target");
        public void SetDevicePixelRatio(double ratio) =>
            Native.Check(Native.sdkui_set_device_pixel_ratio(handle, ratio), "sdkui_set_device_pixel_ratio");

        public void SetFrameCallback() =>
            Native.Check(Native.sdkui_set_frame_callback(handle, FrameCall, Data), "sdkui_set_frame_callback");

        /// <summary>Draws into width x height RGBA8 pixels (stride bytes a row) and returns the
        /// rectangle that changed.</summary>
        public Rect RenderPixels(byte[] rgba, int width, int height, int stride = 0)
        {
            if (stride == 0)
            {
                stride = width * 4;
            }
            if (rgba == null || (long)stride * height > rgba.LongLength)
            {
                throw new ArgumentException("a buffer of " + (rgba?.Length ?? 0) + " bytes holds no " + width + "x" + height + " frame");
            }
            var pinned = GCHandle.Alloc(rgba, GCHandleType.Pinned);
            try
            {
                return RenderPixels(pinned.AddrOfPinnedObject(), width, height, stride);
            }
            finally
            {
                pinned.Free();
            }
        }

        public Rect RenderPixels(IntPtr rgba, int width, int height, int stride)
        {
            FrameWanted = false;
            Native.Check(Native.sdkui_render_pixels(handle, rgba, width, height, stride), "sdkui_render_pixels");
            return ChangedRect();
        }

        public Rect RenderGlTexture(uint texture, int width, int height)
        {
            FrameWanted = false;
            Native.Check(Native.sdkui_render_gl_texture(handle, texture, width, height), "sdkui_render_gl_texture");
            return ChangedRect();
        }

        public Rect ChangedRect()
        {
            Native.Check(Native.sdkui_changed_rect(handle, out Rect rect), "sdkui_changed_rect");
            return rect;
        }

        public void RedrawWhole() => Native.Check(Native.sdkui_redraw_whole(handle), "sdkui_redraw_whole");

        public void Pointer(PointerKind kind, int id, double x, double y) =>
            Native.Check(Native.sdkui_pointer(handle, kind, id, x, y), "sdkui_pointer");
        public void Scroll(double x, double y, double notchesX, double notchesY) =>
            Native.Check(Native.sdkui_scroll(handle, x, y, notchesX, notchesY), "sdkui_scroll");
        public void KeyPress(Key key, bool pressed) =>
            Native.Check(Native.sdkui_key(handle, key, pressed ? 1 : 0), "sdkui_key");
        public void Text(string text) => Native.Check(Native.sdkui_text(handle, Utf8.Of(text)), "sdkui_text");
        public void ComposeText(string text) =>
            Native.Check(Native.sdkui_compose_text(handle, Utf8.Of(text)), "sdkui_compose_text");

        public void SetTextInputCallback() =>
            Native.Check(Native.sdkui_set_text_input_callback(handle, TextInputCall, Data), "sdkui_set_text_input_callback");
        public void SetAccessibilityCallback() =>
            Native.Check(Native.sdkui_set_accessibility_callback(handle, TreeCall, Data), "sdkui_set_accessibility_callback");

        /// <summary>What a reader asks of a node: "press", "toggle", "focus", or "setvalue" with
        /// the field's whole new text.</summary>
        public void Act(long node, string action, string text = null) =>
            Native.Check(Native.sdkui_accessibility_action(handle, node, Utf8.Of(action), Utf8.Of(text)), "sdkui_accessibility_action");
    }
}
