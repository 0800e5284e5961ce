// The C# binding as a C# engine uses it: a route drawn into pixels, a tap on its button, the
// host call read back, the form filled through the reader and sent, refusals as exceptions, and
// modules dropped to the collector while the game goes on.
using System;
using System.Collections.Generic;
using System.Linq;
using Sdkui;

static class BindingTest
{
    const int Width = 375, Height = 812;
    static int failures;

    static void Check(bool holds, string what)
    {
        if (!holds)
        {
            ++failures;
            Console.WriteLine("FAIL: " + what);
        }
    }

    // A game: a module that answers its screen's first request with a state, keeps a copy of the
    // reader's tree, and remembers the calls it got.
    sealed class Game
    {
        public readonly Module Module;
        public readonly List<ModuleCall> Calls = new List<ModuleCall>();
        public readonly Dictionary<long, TreeNode> Nodes = new Dictionary<long, TreeNode>();
        public readonly byte[] Pixels = new byte[Width * Height * 4];

        public Game(string screen, Dictionary<string, object> state)
        {
            Module = Module.Offscreen((module, call) =>
            {
                Calls.Add(call);
                if (call.Method == "requestinitialstate" && (string)call.Argument == screen)
                {
                    module.SetState(screen, state);
                }
            });
            Module.OnTree = (module, update) =>
            {
                foreach (long id in update.Removed)
                {
                    Nodes.Remove(id);
                }
                foreach (TreeNode node in update.Nodes)
                {
                    Nodes[node.Id] = node;
                }
            };
            Module.SetAccessibilityCallback();
        }

        public Rect Frames(int count)
        {
            Rect changed = default(Rect);
            for (int frame = 0; frame < count; ++frame)
            {
                Application.ProcessEvents(0);
                changed = Module.RenderPixels(Pixels, Width, Height);
            }
            return changed;
        }

        public void Settle()
        {
            for (int turn = 0; turn < 20; ++turn)
            {
                Application.ProcessEvents(20);
                Frames(1);
            }
        }

        public TreeNode Node(string role, string name = null) =>
            Nodes.Values.FirstOrDefault(node => node.Role == role && (name == null || node.Name == name));

        public ModuleCall Last => Calls.Count > 0 ? Calls[Calls.Count - 1] : new ModuleCall();
    }

    static void NoticeTapped()
    {
        var game = new Game("NoticeScreen", new Dictionary<string, object> {
            { "heading", "A new season" }, { "button1", "Play now" }, { "button1style", "primary" },
            { "button1action", "play" }, { "dismissable", true },
        });
        game.Module.Start("/notice");
        Rect first = game.Frames(1);
        Check(first.X == 0 && first.Y == 0 && first.Width == Width && first.Height == Height, "the first frame is drawn whole");
        game.Settle();
        Check(game.Calls[0].Method == "requestinitialstate" && (string)game.Calls[0].Argument == "NoticeScreen",
              "the first call asks for the notice's state");
        TreeNode button = game.Node("button", "Play now");
        Check(button != null && button.Actions.Contains("press"), "the reader finds the button, pressable");
        int at = ((int)(button.Y + 4) * Width + (int)(button.X + button.Width / 2)) * 4;
        Check(game.Pixels[at] > 240 && game.Pixels[at + 1] > 160 && game.Pixels[at + 1] < 190 && game.Pixels[at + 2] < 40,
              "amber under the button: " + game.Pixels[at] + "," + game.Pixels[at + 1] + "," + game.Pixels[at + 2]);
        Check(game.Frames(1).IsEmpty, "nothing changes while nothing moves");
        double x = button.X + button.Width / 2, y = button.Y + button.Height / 2;
        game.Module.Pointer(PointerKind.Down, 0, x, y);
        game.Module.Pointer(PointerKind.Up, 0, x, y);
        game.Settle();
        Check(game.Last.Method == "play" && game.Last.Channel == "sdkui/interop", "the tap sends the action: " + game.Last.Method);
        game.Module.Dispose();
        game.Module.Dispose();
    }

    static void FormSent()
    {
        var game = new Game("LegacyUpgradeRequestScreen", new Dictionary<string, object> {
            { "email", "E-mail" }, { "transactionidheading", "Transaction ID" }, { "policy", "I agree." },
            { "submit", "Send request" },
        });
        game.Module.Start("/legacyupgraderequest");
        game.Settle();
        string[] typed = { "player@tavrin.com", "GPA.3301-2294-1182", string.Concat(Enumerable.Repeat("مرحبا ", 600)) };
        List<TreeNode> fields = game.Nodes.Values.Where(node => node.Actions.Contains("setvalue")).OrderBy(node => node.Y).ToList();
        Check(fields.Count == 3, "three fields take text: " + fields.Count);
        for (int index = 0; index < fields.Count; ++index)
        {
            game.Module.Act(fields[index].Id, "setvalue", typed[index]);
        }
        game.Module.Act(game.Node("checkbox").Id, "toggle");
        game.Settle();
        game.Module.Act(game.Node("button", "Send request").Id, "press");
        game.Settle();
        Check(game.Last.Method == "submit", "the form is sent: " + game.Last.Method);
        var items = game.Last.Argument as object[] ?? new object[0];
        Check(items.Length == 5, "five items: " + items.Length);
        foreach (string text in typed)
        {
            Check(items.Contains(text), "the typed text arrives whole (" + text.Length + " characters)");
        }
        Check(items.Length > 3 && items[3] is bool && (bool)items[3], "the tick arrives as a flag");
        game.Module.Dispose();
    }

    static void Refusals()
    {
        var module = Module.Offscreen((m, call) => throw new InvalidOperationException("the game's handler broke"));
        var cases = new Dictionary<string, Action> {
            { "a list as a value", () => module.SetState("NoticeScreen", new Dictionary<string, object> { { "heading", new List<int>() } }) },
            { "a null value", () => module.SetState("NoticeScreen", new Dictionary<string, object> { { "heading", null } }) },
            { "a key out of range", () => module.KeyPress((Key)99, true) },
            { "a negative size", () => module.SetViewSize(-1, 10) },
            { "a buffer too small", () => module.RenderPixels(new byte[16], Width, Height) },
        };
        foreach (var refused in cases)
        {
            try
            {
                refused.Value();
                Check(false, "refused: " + refused.Key);
            }
            catch (SdkuiException) { }
            catch (ArgumentException) { }
        }
        module.Start("/loading");
        Application.ProcessEvents(50);
        module.Dispose();
        try
        {
            module.Start("/notice");
            Check(false, "a disposed module refuses");
        }
        catch (ObjectDisposedException) { }
        Check(Calls.Read(new byte[] { 1, 2, 3 }) == null, "bytes that are no call read as null");
    }

    static void DroppedModules()
    {
        for (int visit = 0; visit < 500; ++visit)
        {
            var module = Module.Offscreen((m, call) => { });
            module.SetFrameCallback();
            module.Start(visit % 2 == 0 ? "/loading" : "/notice");
            if (visit % 2 == 0)
            {
                module.Dispose();
            }
            Application.ProcessEvents(0);
        }
        GC.Collect();
        GC.WaitForPendingFinalizers();
        Application.ProcessEvents(50);
    }

    static int Main()
    {
        Application.Init();
        NoticeTapped();
        FormSent();
        Refusals();
        DroppedModules();
        Console.WriteLine("csharp binding: " + failures + " failed");
        return failures == 0 ? 0 : 1;
    }
}
